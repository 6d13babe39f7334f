/*
 * Runs a program on a pseudo-terminal and mirrors what it draws in a libvterm screen. Tests read
 * that screen's text, colours and cursor with 1-based columns and rows. Keys and mouse events go
 * into the emulator, and on_output writes the bytes it produces to the program. Every wait calls
 * read_some, which feeds the program's output to the emulator, so the screen changes only while a
 * wait is running. wait_exit records the exit code, which the destructor uses to decide whether to
 * kill.
 */
#include "support/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/cp437.hpp"
#include "tui/curses/pc_colours.hpp"

namespace testsupport {

namespace {

std::uint64_t now_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

VTermModifier vterm_mods(int mods) {
  int m = VTERM_MOD_NONE;
  if (mods & kShift) m |= VTERM_MOD_SHIFT;
  if (mods & kAlt) m |= VTERM_MOD_ALT;
  if (mods & kCtrl) m |= VTERM_MOD_CTRL;
  return static_cast<VTermModifier>(m);
}

VTermKey vterm_key(Key k) {
  switch (k) {
    case Key::Enter: return VTERM_KEY_ENTER;
    case Key::Tab: return VTERM_KEY_TAB;
    case Key::Backspace: return VTERM_KEY_BACKSPACE;
    case Key::Esc: return VTERM_KEY_ESCAPE;
    case Key::Up: return VTERM_KEY_UP;
    case Key::Down: return VTERM_KEY_DOWN;
    case Key::Left: return VTERM_KEY_LEFT;
    case Key::Right: return VTERM_KEY_RIGHT;
    case Key::Home: return VTERM_KEY_HOME;
    case Key::End: return VTERM_KEY_END;
    case Key::PgUp: return VTERM_KEY_PAGEUP;
    case Key::PgDn: return VTERM_KEY_PAGEDOWN;
    case Key::Ins: return VTERM_KEY_INS;
    case Key::Del: return VTERM_KEY_DEL;
  }
  return VTERM_KEY_NONE;
}

// Default colours, RGB colours and indexes of 16 or more give -1. Other indexes are mapped from
// ANSI order to PC order.
int pc_colour(const VTermColor& c, bool is_fore) {
  if (is_fore ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (!VTERM_COLOR_IS_INDEXED(&c) || c.indexed.idx >= 16) return -1;
  return tui::pc_of_ansi_colour(c.indexed.idx);
}

// Decodes one UTF-8 character from the front of `text` (bad bytes: U+FFFD).
char32_t next_utf8(std::string_view& text) {
  auto b = static_cast<unsigned char>(text[0]);
  // The lead byte gives the length: for 0xC3, 0xC3 >> 5 is 6, so the length is 2. Stray
  // continuation bytes and bytes that start no sequence get 1.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  // A sequence cut off at the end of the text falls back to one byte, which then becomes U+FFFD.
  if (static_cast<std::size_t>(len) > text.size()) len = 1;
  // The mask keeps the lead byte's payload: for length 2, 0x7F >> 2 = 0x1F, so 0xC3 gives 3, and
  // with 0xA9 the result is 3 << 6 | 0x29 = 0xE9.
  char32_t c = len == 1 ? b : static_cast<char32_t>(b & (0x7F >> len));
  for (int i = 1; i < len; ++i) c = (c << 6) | (static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0x3F);
  text.remove_prefix(static_cast<std::size_t>(len));
  return (len == 1 && b >= 0x80) ? U'\uFFFD' : c;
}

}  // namespace

// The fixed changes come first and options.env is appended after them, so the caller's value wins
// for the same name. LINES and COLUMNS are removed, so the size comes from the terminal's window
// size alone.
PtySession::PtySession(const std::string& program, PtyOptions options)
    : cols_(options.cols), rows_(options.rows) {
  std::vector<EnvChange> changes = {
      {"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"},
      {"LINES", std::nullopt},    {"COLUMNS", std::nullopt},
  };
  for (const EnvChange& c : options.env) changes.push_back(c);
  const ExecArgs exec(program, options.args, changes);

  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  // The child gets the pty as its terminal, already at rows_ by cols_, so the program's first size
  // query sees that size.
  pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
    ::execve(exec.program(), exec.argv(), exec.envp());
    ::_exit(127);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  // Keys and mouse reports produced by the emulator come back through on_output and reach the
  // program.
  vterm_output_set_callback(vt_, &PtySession::on_output, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

// The child is killed only when wait_exit has not already reaped it, so a recorded exit is never
// killed or waited for twice.
PtySession::~PtySession() {
  if (pid_ > 0 && !exit_code_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (master_ >= 0) ::close(master_);
  if (vt_ != nullptr) vterm_free(vt_);
}

// answered_ grows even when the master is closed, and mouse_button relies on that count. The write
// loop gives up after about 2 seconds.
void PtySession::on_output(const char* bytes, std::size_t len, void* self) {
  // The emulator's answers (keys, mouse reports, replies to queries) go to the program.
  auto* s = static_cast<PtySession*>(self);
  s->answered_ += len;
  if (s->master_ < 0) return;
  std::size_t done = 0;
  std::uint64_t give_up = now_ms() + 2000;
  while (done < len && now_ms() < give_up) {
    ssize_t n = ::write(s->master_, bytes + done, len - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    } else {
      // A program blocked on writing to a full terminal reads no input, so reading its output here
      // lets the write go through.
      s->read_some(5);  // the program's output may be what blocks it
    }
  }
}

// One poll waits up to timeout_ms. Reads then go on until nothing is left, and every byte goes
// both to output_ and to the emulator. The result is true when anything was read.
bool PtySession::read_some(int timeout_ms) {
  if (master_ < 0) return false;
  pollfd pfd{master_, POLLIN, 0};
  if (::poll(&pfd, 1, timeout_ms) <= 0) return false;
  char buf[65536];
  bool any = false;
  for (;;) {
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) break;  // EAGAIN: all read; EIO: the program closed the terminal
    output_.append(buf, static_cast<std::size_t>(n));
    vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
    any = true;
  }
  return any;
}

void PtySession::pump(int timeout_ms) {
  if (read_some(timeout_ms))
    while (read_some(0)) {
    }
}

// The condition is checked before each wait. Waits are at most 20 ms, so a condition that becomes
// true is seen soon after.
bool PtySession::wait_until(const std::function<bool()>& condition, int timeout_ms) {
  std::uint64_t deadline = now_ms() + static_cast<std::uint64_t>(timeout_ms);
  pump(0);
  while (!condition()) {
    std::uint64_t now = now_ms();
    if (now >= deadline) return false;
    pump(static_cast<int>(std::min<std::uint64_t>(deadline - now, 20)));
  }
  return true;
}

bool PtySession::wait_for_text(std::string_view text, int timeout_ms) {
  return wait_until([&] { return screen_contains(text); }, timeout_ms);
}

// Returns after a whole quiet_ms passes with no output, or when timeout_ms runs out while output
// keeps coming.
void PtySession::wait_quiet(int quiet_ms, int timeout_ms) {
  std::uint64_t deadline = now_ms() + static_cast<std::uint64_t>(timeout_ms);
  while (now_ms() < deadline) {
    if (!read_some(quiet_ms)) return;
    while (read_some(0)) {
    }
  }
}

bool PtySession::screen_contains(std::string_view text) const {
  for (int y = 1; y <= rows_; ++y)
    if (row_text(y).find(text) != std::string::npos) return true;
  return false;
}

char32_t PtySession::cell_char(int x, int y) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &cell);
  // Both 0 and the value -1 in the first code point are reported as a blank.
  if (cell.chars[0] == 0 || cell.chars[0] == static_cast<std::uint32_t>(-1)) return U' ';
  return static_cast<char32_t>(cell.chars[0]);
}

std::string PtySession::text_at(int x, int y, int len) const {
  std::string out;
  // The text stops at the right edge even when len would run past it.
  for (int i = 0; i < len && x + i <= cols_; ++i) platform::append_utf8(out, cell_char(x + i, y));
  return out;
}

std::string PtySession::row_text(int y) const { return text_at(1, y, cols_); }

CellColours PtySession::colours(int x, int y) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &cell);
  CellColours c{pc_colour(cell.fg, true), pc_colour(cell.bg, false)};
  // Reverse video swaps the reported colours, so they match what the cell looks like.
  if (cell.attrs.reverse) std::swap(c.fore, c.back);
  return c;
}

CellLook PtySession::look(int x, int y) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &cell);
  return CellLook{cell.attrs.reverse != 0, cell.attrs.bold != 0, cell.attrs.underline != 0};
}

// Pumping first keeps the program's pending output ahead of these bytes in the emulator.
void PtySession::show_foreign_output(std::string_view bytes) {
  pump();
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

int PtySession::cursor_x() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

int PtySession::cursor_y() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

std::string PtySession::dump() const {
  std::string out = "\n    +" + std::string(static_cast<std::size_t>(cols_), '-') + "+\n";
  for (int y = 1; y <= rows_; ++y) {
    char num[16];
    std::snprintf(num, sizeof num, "%3d |", y);
    out += num + row_text(y) + "|\n";
  }
  out += "    +" + std::string(static_cast<std::size_t>(cols_), '-') + "+\n";
  return out;
}

// The bytes reach the program through the same write loop as the emulator's replies, and they also
// count in answered_.
void PtySession::send(std::string_view bytes) { on_output(bytes.data(), bytes.size(), this); }

void PtySession::type(std::string_view utf8) {
  while (!utf8.empty()) vterm_keyboard_unichar(vt_, static_cast<std::uint32_t>(next_utf8(utf8)), VTERM_MOD_NONE);
}

void PtySession::press(Key key, int mods) { vterm_keyboard_key(vt_, vterm_key(key), vterm_mods(mods)); }

void PtySession::function_key(int n, int mods) {
  vterm_keyboard_key(vt_, static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)), vterm_mods(mods));
}

void PtySession::alt(char letter) {
  vterm_keyboard_unichar(vt_, static_cast<unsigned char>(letter), VTERM_MOD_ALT);
}

// The result tells whether the emulator produced a report, which it does only after the program
// has switched mouse reporting on.
bool PtySession::mouse_button(int x, int y, bool pressed) {
  pump(0);  // the program may have switched the mouse on just now
  std::size_t before = answered_;
  vterm_mouse_move(vt_, y - 1, x - 1, VTERM_MOD_NONE);
  vterm_mouse_button(vt_, 1, pressed, VTERM_MOD_NONE);
  return answered_ > before;
}

bool PtySession::mouse_down(int x, int y) { return mouse_button(x, y, true); }
bool PtySession::mouse_up(int x, int y) { return mouse_button(x, y, false); }
// The release is sent only when the press produced a report.
bool PtySession::click(int x, int y) { return mouse_down(x, y) && mouse_up(x, y); }

// The emulator is resized first. The program then gets the new size through the terminal.
void PtySession::resize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  vterm_set_size(vt_, rows, cols);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // The kernel tells the program with SIGWINCH.
  ::ioctl(master_, TIOCSWINSZ, &ws);
}

// The code is kept once it is known, so later calls and the destructor see the exit. The pump
// after reaping takes in the program's last output.
std::optional<int> PtySession::wait_exit(int timeout_ms) {
  if (exit_code_) return exit_code_;
  std::uint64_t deadline = now_ms() + static_cast<std::uint64_t>(timeout_ms);
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      pump(0);
      exit_code_ = exit_code_of_status(status);
      return exit_code_;
    }
    if (now_ms() >= deadline) return std::nullopt;
    // Keep reading: a program blocked on a full terminal never exits.
    pump(10);
  }
}

// With master_ at -1, reads and writes are skipped, and the destructor closes nothing a second
// time.
void PtySession::hang_up() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

}  // namespace testsupport
