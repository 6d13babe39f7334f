#pragma once
// What every widget works with: the screen it draws into, the terminal it
// reads events from, and the colour scheme. One per program, handed down by
// reference; widgets never talk to a terminal library themselves.
#include "tui/screen.hpp"
#include "tui/terminal.hpp"
#include "tui/theme.hpp"

namespace tui {

struct Ui {
  explicit Ui(Terminal& t) : terminal(t), theme(t.monochrome() ? monochrome_theme() : Theme{}) {}

  Screen screen;
  Terminal& terminal;
  Theme theme;

  // Draws the screen and waits for the next event.
  Event read_event() { return terminal.read_event(screen); }
  bool poll_event(int timeout_ms, Event& e) { return terminal.poll_event(screen, timeout_ms, e); }
  void refresh() { terminal.draw(screen); }
  void beep(int frequency_hz = 800, int duration_ms = 100) { terminal.beep(frequency_hz, duration_ms); }
  void sleep_ms(int ms) { terminal.sleep_ms(ms); }
};

}  // namespace tui
