#pragma once
// Turns what ncurses reads from the terminal into the PC events the rest of
// the program sees. Pure: it is fed one input item at a time (a typed
// character, an ncurses key code, a mouse report, or "input went quiet"),
// so it can be tested and fuzzed without a terminal.
//
// What ncurses leaves to us:
//  - Alt+letter arrives as Esc followed by the letter;
//  - an escape sequence ncurses does not know arrives byte by byte: the
//    cursor, editing and function keys in the forms terminals send whatever
//    mode they are in (ESC [ A as well as ESC O A) are still keys, anything
//    else is dropped, never read as Alt+[ and a row of digits;
//  - typed characters are Unicode and become code page 437 bytes (one with
//    no CP437 byte is refused, and the terminal beeps);
//  - a double click is two presses on the same cell in quick succession.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "tui/terminal.hpp"

namespace tui {

enum class MouseAction { Press, Release, WheelUp, WheelDown };

class KeyDecoder {
 public:
  // Two presses on one cell within this time make a double click.
  static constexpr std::uint64_t kDoubleClickMs = 400;

  void feed_char(char32_t c, std::uint64_t now_ms);
  // An ncurses key code (KEY_F(1), KEY_UP, ...). `name` is ncurses' keyname
  // for it, which identifies the codes ncurses numbers at run time (kLFT5
  // for Ctrl+Left).
  void feed_key(int curses_key, std::string_view name, std::uint64_t now_ms);
  // A mouse report at cell (x, y), counted from 1.
  void feed_mouse(MouseAction action, int x, int y, std::uint64_t now_ms);
  // No more input arrived within the escape delay: an Esc waiting for a
  // letter is a plain Esc, and a half-read sequence is dropped.
  void feed_pause(std::uint64_t now_ms);

  // True while an Esc or an escape sequence waits for what follows it.
  bool in_sequence() const { return state_ != State::Normal; }
  // The sequence is a plain Esc so far (what follows, if anything, is
  // already queued); a longer sequence may still be on its way.
  bool lone_escape() const { return state_ == State::Escape; }

  std::optional<Event> take();
  // Characters refused since the last call (each deserves a beep).
  int take_refusals();
  bool button_down() const { return button_down_; }

 private:
  enum class State { Normal, Escape, Csi, Ss3, Osc, OscEscape };

  void emit_key(int code, std::uint64_t now_ms);
  void normal_char(char32_t c, std::uint64_t now_ms);
  void normal_key(int curses_key, std::string_view name, std::uint64_t now_ms);

  State state_ = State::Normal;
  int sequence_length_ = 0;
  std::string parameters_;  // of the CSI sequence being read
  std::deque<Event> ready_;
  int refusals_ = 0;
  bool button_down_ = false;
  std::optional<Event> last_press_;
};

// The PC key code of an ncurses key code (0 when the program has no use for it).
int pc_key_of_curses_key(int curses_key, std::string_view name);
// The PC key code of a typed character: its CP437 byte, Backspace for DEL;
// nullopt when the code page has no such character, 0 when it is dropped.
std::optional<int> pc_key_of_char(char32_t c);

}  // namespace tui
