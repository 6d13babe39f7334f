#include "tui/script_terminal.hpp"

#include "tui/keys.hpp"

namespace tui {

Event key(int code) { return Event{EventKind::Key, code, 0, 0, false, 0}; }

std::vector<Event> type(std::string_view text) {
  std::vector<Event> out;
  for (char c : text) out.push_back(key(static_cast<unsigned char>(c)));
  return out;
}

Event click(int x, int y) { return Event{EventKind::MouseDown, keys::kLeftClick, x, y, false, 0}; }
Event double_click(int x, int y) { return Event{EventKind::MouseDown, keys::kLeftClick, x, y, true, 0}; }
Event release(int x, int y) { return Event{EventKind::MouseUp, 0, x, y, false, 0}; }
Event wheel(bool up, int x, int y) {
  return Event{up ? EventKind::WheelUp : EventKind::WheelDown, 0, x, y, false, 0};
}

void ScriptTerminal::add(const Event& e) { events_.push_back(e); }
void ScriptTerminal::add(const std::vector<Event>& events) {
  for (const Event& e : events) events_.push_back(e);
}

void ScriptTerminal::draw(const Screen& screen) {
  last_drawn_ = screen;
  ++draws_;
}

Event ScriptTerminal::read_event(const Screen& screen) {
  draw(screen);
  if (events_.empty()) throw ScriptExhausted();
  Event e = events_.front();
  events_.pop_front();
  // Scripted events come a second apart unless a test gives them a time, so
  // typed letters never run together by accident.
  clock_ms_ = e.time_ms != 0 ? e.time_ms : clock_ms_ + 1000;
  e.time_ms = clock_ms_;
  if (e.kind == EventKind::MouseDown) button_down_ = true;
  if (e.kind == EventKind::MouseUp) button_down_ = false;
  return e;
}

bool ScriptTerminal::poll_event(const Screen& screen, int timeout_ms, Event& event) {
  draw(screen);
  if (events_.empty()) {
    // A loop that polls forever on an empty script would hang the test.
    if (++empty_polls_ > 1000) throw ScriptExhausted();
    sleep_ms(timeout_ms);
    return false;
  }
  empty_polls_ = 0;
  event = read_event(screen);
  return true;
}

void ScriptTerminal::beep(int frequency_hz, int duration_ms) {
  beeps_.emplace_back(frequency_hz, duration_ms);
}

}  // namespace tui
