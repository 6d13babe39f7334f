#pragma once
// A terminal for tests: replays a list of events and records what was drawn,
// beeped and waited. Asked for an event past the end of its list it throws
// ScriptExhausted, so a test can never hang on a modal loop.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tui/terminal.hpp"

namespace tui {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("script terminal: no more events") {}
};

// Events for scripts.
Event key(int code);
std::vector<Event> type(std::string_view text);  // one key event per byte
Event click(int x, int y);                      // left button down (513)
Event double_click(int x, int y);
Event release(int x, int y);
Event wheel(bool up, int x, int y);

class ScriptTerminal : public Terminal {
 public:
  ScriptTerminal() = default;
  ScriptTerminal(std::initializer_list<Event> events) { add(events); }

  void add(const Event& e);
  void add(const std::vector<Event>& events);
  void add(std::initializer_list<Event> events) { add(std::vector<Event>(events)); }

  void draw(const Screen& screen) override;
  Event read_event(const Screen& screen) override;
  bool poll_event(const Screen& screen, int timeout_ms, Event& event) override;
  bool button_down() const override { return button_down_; }
  void beep(int frequency_hz, int duration_ms) override;
  void sleep_ms(int ms) override { slept_ms_ += ms; clock_ms_ += static_cast<std::uint64_t>(ms); }

  // What the tests read back.
  const Screen& last_drawn() const { return last_drawn_; }
  int draws() const { return draws_; }
  std::size_t pending() const { return events_.size(); }
  const std::vector<std::pair<int, int>>& beeps() const { return beeps_; }
  long slept_ms() const { return slept_ms_; }

 private:
  std::deque<Event> events_;
  Screen last_drawn_;
  int draws_ = 0;
  bool button_down_ = false;
  std::vector<std::pair<int, int>> beeps_;
  long slept_ms_ = 0;
  std::uint64_t clock_ms_ = 0;
  int empty_polls_ = 0;
};

}  // namespace tui
