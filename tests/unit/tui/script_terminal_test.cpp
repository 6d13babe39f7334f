// The scripted terminal of the screen tests: replays, records, never hangs.
#include "tui/script_terminal.hpp"

#include <gtest/gtest.h>

#include "tui/keys.hpp"

namespace {

using tui::Screen;
using tui::ScriptExhausted;
using tui::ScriptTerminal;

TEST(ScriptTerminal, ReplaysEventsAndRecordsTheScreen) {
  // add() appends to the events given at construction, and type() turns a string into one key
  // event per byte.
  ScriptTerminal t{tui::key(tui::keys::kF1), tui::click(10, 4)};
  t.add(tui::type("a\x82"));
  Screen s;
  s.write(1, 1, "shown", 0x07);

  // Each read takes the given screen as the one last drawn and counts a draw, so four reads give
  // draws() == 4.
  tui::Event e = t.read_event(s);
  EXPECT_TRUE(e.is_key(tui::keys::kF1));
  EXPECT_EQ(t.last_drawn().text(1, 1, 5), "shown");
  e = t.read_event(s);
  EXPECT_TRUE(e.is_click());
  EXPECT_EQ(e.key, tui::keys::kLeftClick);
  EXPECT_EQ(e.x, 10);
  EXPECT_EQ(e.y, 4);
  // The button stays down after a click until a release event is read.
  EXPECT_TRUE(t.button_down());
  EXPECT_TRUE(t.read_event(s).is_key('a'));
  EXPECT_TRUE(t.read_event(s).is_key(0x82));  // CP437 bytes as unsigned codes
  EXPECT_EQ(t.pending(), 0u);
  EXPECT_EQ(t.draws(), 4);
}

TEST(ScriptTerminal, ThrowsWhenTheScriptRunsOut) {
  ScriptTerminal t{tui::key('x')};
  Screen s;
  t.read_event(s);
  // Reading past the last event throws ScriptExhausted instead of blocking, so a screen loop under
  // test stops.
  EXPECT_THROW(t.read_event(s), ScriptExhausted);
}

TEST(ScriptTerminal, AnEndlessPollingLoopEndsToo) {
  ScriptTerminal t;
  Screen s;
  tui::Event e;
  EXPECT_THROW(
      {
        for (;;) t.poll_event(s, 10, e);
      },
      ScriptExhausted);
}

TEST(ScriptTerminal, PollsTheNextEventOrWaits) {
  ScriptTerminal t;
  Screen s;
  tui::Event e;
  // An empty poll returns false and adds its timeout to slept_ms instead of waiting.
  EXPECT_FALSE(t.poll_event(s, 50, e));
  EXPECT_EQ(t.slept_ms(), 50);
  t.add(tui::key('q'));
  ASSERT_TRUE(t.poll_event(s, 50, e));
  EXPECT_TRUE(e.is_key('q'));
}

TEST(ScriptTerminal, GivesEventsTimesASecondApartUnlessTold) {
  tui::Event late = tui::key('c');
  late.time_ms = 5000;
  ScriptTerminal t{tui::key('a'), tui::key('b'), late};
  Screen s;
  // Events without a time of their own come 1000 ms apart; one with time_ms set keeps it.
  std::uint64_t a = t.read_event(s).time_ms;
  std::uint64_t b = t.read_event(s).time_ms;
  EXPECT_EQ(b - a, 1000u);
  EXPECT_EQ(t.read_event(s).time_ms, 5000u);
}

TEST(ScriptTerminal, RecordsBeepsSleepsAndTheButton) {
  ScriptTerminal t{tui::click(1, 1), tui::release(1, 1), tui::double_click(2, 2), tui::wheel(true, 3, 3)};
  Screen s;
  // beep and sleep_ms only record: beeps() keeps the pairs in call order and sleep_ms adds to
  // slept_ms.
  t.beep(1200, 200);
  t.beep(600, 200);
  t.sleep_ms(175);
  EXPECT_EQ(t.beeps(), (std::vector<std::pair<int, int>>{{1200, 200}, {600, 200}}));
  EXPECT_EQ(t.slept_ms(), 175);
  t.read_event(s);
  EXPECT_TRUE(t.button_down());
  EXPECT_EQ(t.read_event(s).kind, tui::EventKind::MouseUp);
  EXPECT_FALSE(t.button_down());
  // double_click sets the event's double_click flag, and wheel(true, ...) reads as WheelUp.
  EXPECT_TRUE(t.read_event(s).double_click);
  EXPECT_EQ(t.read_event(s).kind, tui::EventKind::WheelUp);
}

}  // namespace
