#pragma once
// The seam between the toolkit and a real or scripted terminal: draw a
// Screen, read one event, beep, wait. Widgets never talk to a terminal
// library; they write into a Screen and ask a Terminal for events.
#include <cstdint>
#include <functional>

#include "tui/screen.hpp"

namespace tui {

enum class EventKind {
  Key,        // key: a key code of keys.hpp (1..255, 256 + scan code)
  MouseDown,  // key: 513 (left click); x, y: the cell; double_click when it is the second of a pair
  MouseUp,    // the left button was released at x, y
  WheelUp,    // the wheel turned, pointer at x, y
  WheelDown,
};

struct Event {
  EventKind kind = EventKind::Key;
  int key = 0;
  int x = 0, y = 0;  // pointer cell, columns and rows from 1
  bool double_click = false;
  std::uint64_t time_ms = 0;  // when it happened (monotonic; typed-search timing)

  bool is_key(int code) const { return kind == EventKind::Key && key == code; }
  bool is_click() const { return kind == EventKind::MouseDown; }
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen as it is now (only what changed needs sending).
  virtual void draw(const Screen& screen) = 0;
  // Waits for the next event. The screen is drawn first, so the user always
  // sees what the program waits on.
  virtual Event read_event(const Screen& screen) = 0;
  // An event if one arrives within `timeout_ms` (0: only one already there).
  virtual bool poll_event(const Screen& screen, int timeout_ms, Event& event) = 0;
  // True while the left mouse button is held down.
  virtual bool button_down() const = 0;
  // A tone; a terminal can only ring its bell, so frequency and duration may be ignored.
  virtual void beep(int frequency_hz, int duration_ms) = 0;
  virtual void sleep_ms(int ms) = 0;
  // Runs `outside` with the terminal handed back as the program found it
  // (for an external program that writes to it itself), then takes it over
  // again and redraws the whole screen.
  virtual void run_outside(const std::function<void()>& outside) { outside(); }
  // True when the terminal shows no colours (it has none, or NO_COLOR is
  // set): the program then draws with the monochrome theme.
  virtual bool monochrome() const { return false; }
};

}  // namespace tui
