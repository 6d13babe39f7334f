#pragma once
// The real terminal, through ncursesw. Draws a Screen by what changed since
// the last draw (CP437 turned into Unicode, or into the line-drawing set in
// a locale that is not UTF-8), in the sixteen PC colours with bright
// backgrounds, and reads keys and mouse clicks as PC key codes.
//
// While it exists the terminal is in raw mode on its alternate screen. It is
// restored when the object is destroyed (a normal end, or a run-time error
// unwinding to run_program), and by a signal handler on SIGHUP, SIGTERM and
// SIGINT. When the terminal goes away (end of input, an I/O error) the
// program ends at once with exit code 129, as after SIGHUP.
//
// One at a time: ncurses has a single screen per program.
#include <memory>

#include "tui/curses/key_decoder.hpp"
#include "tui/screen.hpp"
#include "tui/terminal.hpp"

namespace tui {

class CursesTerminal : public Terminal {
 public:
  // Takes over standard input and output, which must be a terminal (else a
  // RuntimeError: not a terminal). A terminal type that is unknown or cannot
  // place the cursor (TERM=dumb) is refused with a Failure saying so,
  // before anything is sent to the terminal. NO_COLOR (set and not empty)
  // draws without colours; ESCDELAY sets the wait after Esc (default 25 ms).
  // Ctrl+L repaints the whole screen and reaches no widget.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void draw(const Screen& screen) override;
  Event read_event(const Screen& screen) override;
  bool poll_event(const Screen& screen, int timeout_ms, Event& event) override;
  bool button_down() const override { return decoder_.button_down(); }
  void beep(int frequency_hz, int duration_ms) override;
  void sleep_ms(int ms) override;
  void run_outside(const std::function<void()>& outside) override;
  bool monochrome() const override;

  // True while the terminal is too small for the 80x25 screen (a notice is
  // shown instead, and input is ignored until it is enlarged).
  bool too_small() const { return too_small_; }

 private:
  bool next_event(const Screen& screen, int timeout_ms, Event& event);
  bool drain_input();
  void read_mouse(std::uint64_t now);
  void on_resize(const Screen& screen);
  void repaint(const Screen& screen);
  void show_size_notice();
  void put_cell(int x, int y, const Cell& cell);
  void place_cursor(const Screen& screen);
  int colour_pair(int fore, int back);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  KeyDecoder decoder_;
  Screen shown_;
  bool shown_valid_ = false;
  bool too_small_ = false;
  bool utf8_ = true;
  int resize_fd_ = -1;
};

// The terminal of the programs: a CursesTerminal on standard input and output.
std::unique_ptr<Terminal> open_terminal();

}  // namespace tui
