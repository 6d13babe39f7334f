#pragma once
// End-to-end test harness: runs a built program in a pseudo-terminal of
// 80x25 (TERM=xterm-256color, a UTF-8 locale), feeds everything it writes to
// libvterm, and lets the test read the emulated screen back (characters and
// PC colours), send keys and mouse clicks the way a terminal sends them, and
// collect the exit code.
//
// Nothing here can hang a test: every wait has a timeout, and the destructor
// kills a program that is still running.
//
//   testsupport::PtySession s(testsupport::built_program("korv_keys"));
//   ASSERT_TRUE(s.wait_for_text("Events:")) << s.dump();
//   s.function_key(1);
//   ASSERT_TRUE(s.wait_for_text("key 315")) << s.dump();
//   s.alt('x');
//   EXPECT_EQ(s.wait_exit(), 0);
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/programs.hpp"

struct VTerm;
struct VTermScreen;

namespace testsupport {

struct PtyOptions {
  std::vector<std::string> args;  // after the program name
  // Applied after TERM=xterm-256color, LANG=LC_ALL=C.UTF-8 and the removal
  // of LINES and COLUMNS (which would override the window size).
  std::vector<EnvChange> env;
  std::string cwd;  // empty: the test's current directory
  int cols = 80;
  int rows = 25;
};

// A cell's colours as PC colour numbers 0-15 (1 blue, 4 red, 14 yellow...);
// -1 for the terminal's default colour or one outside the sixteen.
struct CellColours {
  int fore = -1;
  int back = -1;
  bool operator==(const CellColours&) const = default;
};

// A cell's look without colours: what a monochrome terminal shows.
struct CellLook {
  bool reverse = false;
  bool bold = false;
  bool underline = false;
  bool operator==(const CellLook&) const = default;
};

enum class Key { Enter, Tab, Backspace, Esc, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };
enum Mod : int { kNoMod = 0, kShift = 1, kAlt = 2, kCtrl = 4 };

class PtySession {
 public:
  // A last guard only: every wait ends as soon as its condition holds, and
  // a loaded machine (a sanitizer build beside a parallel build) can take
  // seconds to start a program.
  static constexpr int kDefaultTimeoutMs = 30000;

  explicit PtySession(const std::string& program, PtyOptions options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // --- The emulated screen (columns and rows from 1, as on the PC) ---
  // Reads what the program has written so far, waiting up to `timeout_ms`
  // for the first bytes.
  void pump(int timeout_ms = 0);
  // Waits until the text (UTF-8) shows anywhere on the screen.
  bool wait_for_text(std::string_view text, int timeout_ms = kDefaultTimeoutMs);
  // Waits until the condition holds (the screen is re-read in between).
  bool wait_until(const std::function<bool()>& condition, int timeout_ms = kDefaultTimeoutMs);
  // Waits until the program has written nothing for `quiet_ms`.
  void wait_quiet(int quiet_ms = 150, int timeout_ms = kDefaultTimeoutMs);

  bool screen_contains(std::string_view text) const;
  std::string row_text(int y) const;                  // the whole row, UTF-8
  std::string text_at(int x, int y, int len) const;   // `len` cells from (x, y)
  char32_t cell_char(int x, int y) const;
  CellColours colours(int x, int y) const;
  CellLook look(int x, int y) const;
  int cursor_x() const;
  int cursor_y() const;
  // The whole screen as text, framed with row numbers, for failure messages.
  std::string dump() const;

  // --- Input, encoded by the emulator as a terminal encodes it ---
  void send(std::string_view bytes);        // raw bytes, as they are
  // Bytes that reach the terminal from elsewhere (a broadcast message
  // written to the program's terminal), not through the program.
  void show_foreign_output(std::string_view bytes);
  void type(std::string_view utf8);         // characters, one key each
  void press(Key key, int mods = kNoMod);
  void function_key(int n, int mods = kNoMod);  // F1..F12
  void alt(char letter);                    // Esc + the letter
  void shift_tab() { press(Key::Tab, kShift); }
  // Left button pressed and released on a cell, in the mouse protocol the
  // program switched on. False when it switched none on.
  bool click(int x, int y);
  bool mouse_down(int x, int y);
  bool mouse_up(int x, int y);
  // A new window size: the emulator and the program both learn of it.
  void resize(int cols, int rows);

  // --- The program ---
  pid_t pid() const { return pid_; }
  // The exit code (128 + the signal when a signal ended it); nullopt if it
  // is still running after the timeout.
  std::optional<int> wait_exit(int timeout_ms = kDefaultTimeoutMs);
  // Closes our side of the terminal, as a dropped connection does.
  void hang_up();
  // Everything the program wrote, as bytes (for asserting on raw output).
  const std::string& output() const { return output_; }

 private:
  static void on_output(const char* bytes, std::size_t len, void* self);
  bool read_some(int timeout_ms);
  bool mouse_button(int x, int y, bool pressed);

  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int cols_ = 80, rows_ = 25;
  std::string output_;
  std::size_t answered_ = 0;  // bytes the emulator wrote back to the program
};

}  // namespace testsupport
