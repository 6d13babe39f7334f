// The decoding of terminal input into PC key codes, without a terminal.
#include "tui/curses/key_decoder.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/keys.hpp"

namespace {

namespace keys = tui::keys;
using tui::KeyDecoder;

// One item of terminal input: a character, a curses key code with an optional terminfo name for
// codes beyond the standard set, or a pause that marks quiet input.
struct In {
  enum Kind { Char, Key, Pause } kind;
  int value = 0;
  const char* name = "";
};
In ch(char32_t c) { return {In::Char, static_cast<int>(c)}; }
In key(int k, const char* name = "") { return {In::Key, k, name}; }
In pause() { return {In::Pause}; }

struct Case {
  const char* what;
  std::vector<In> input;
  std::vector<int> expected;
  // How many characters the decoder should have refused for having no CP437 byte.
  int refusals = 0;
};

// Feeds the input with timestamps 5 apart starting at 1005, then drains every queued event and
// requires each one to be a key.
std::vector<int> decode(KeyDecoder& d, const std::vector<In>& input) {
  std::uint64_t t = 1000;
  for (const In& in : input) {
    t += 5;
    switch (in.kind) {
      case In::Char: d.feed_char(static_cast<char32_t>(in.value), t); break;
      case In::Key: d.feed_key(in.value, in.name, t); break;
      case In::Pause: d.feed_pause(t); break;
    }
  }
  std::vector<int> codes;
  while (auto e = d.take()) {
    EXPECT_EQ(e->kind, tui::EventKind::Key);
    codes.push_back(e->key);
  }
  return codes;
}

TEST(KeyDecoder, TurnsTerminalInputIntoPcKeyCodes) {
  // Curses reports shifted F-keys as F13 to F24, Ctrl as F25 to F36 and Alt as F49 to F60, so
  // KEY_F(52) is Alt+F4, 363, and F37 (Ctrl+Shift) has no PC code; after Esc a letter or digit
  // makes an Alt key, a pause a lone Esc, and CSI, SS3 and OSC sequences are mapped or dropped
  // whole.
  const Case cases[] = {
      {"plain letters", {ch('a'), ch('Z')}, {'a', 'Z'}},
      {"Enter, Tab, Ctrl+Y", {ch('\r'), ch('\t'), ch(25)}, {13, 9, 25}},
      {"DEL is Backspace", {ch(127)}, {8}},
      {"Ctrl+H is Backspace", {ch(8)}, {8}},
      {"accented letter to CP437", {ch(U'é'), ch(U'Ä')}, {130, 142}},
      {"CP437 glyph characters", {ch(U'♦'), ch(U'░')}, {4, 176}},
      {"no CP437 byte: refused", {ch(U'€'), ch('x')}, {'x'}, 1},
      {"Ctrl+Space: nothing", {ch(0)}, {}},
      {"F1, F10, F11, F12", {key(KEY_F(1)), key(KEY_F(10)), key(KEY_F(11)), key(KEY_F(12))},
       {315, 324, keys::kF11, keys::kF12}},
      {"Shift+F1, Ctrl+F2, Alt+F4", {key(KEY_F(13)), key(KEY_F(26)), key(KEY_F(52))},
       {keys::kShiftF1, keys::kCtrlF1 + 1, 363}},
      {"Ctrl+Shift+F-key: none", {key(KEY_F(37))}, {}},
      {"Shift+Tab", {key(KEY_BTAB)}, {271}},
      {"cursor keys", {key(KEY_UP), key(KEY_DOWN), key(KEY_LEFT), key(KEY_RIGHT)}, {328, 336, 331, 333}},
      {"editing keys", {key(KEY_HOME), key(KEY_END), key(KEY_PPAGE), key(KEY_NPAGE), key(KEY_IC), key(KEY_DC)},
       {327, 335, 329, 337, 338, 339}},
      {"keypad Enter and Backspace key", {key(KEY_ENTER), key(KEY_BACKSPACE)}, {13, 8}},
      {"Ctrl+Left by its terminfo name", {key(KEY_MAX + 20, "kLFT5")}, {keys::kCtrlLeft}},
      {"unknown key code: nothing", {key(KEY_MAX + 21, "kUP3")}, {}},
      {"Alt+letter", {ch(27), ch('x')}, {keys::alt_key('X')}},
      {"Alt+upper-case letter", {ch(27), ch('S')}, {keys::alt_key('S')}},
      {"Alt+digit", {ch(27), ch('1')}, {keys::alt_key('1')}},
      {"lone Esc", {ch(27), pause()}, {27}},
      {"Esc twice", {ch(27), ch(27), pause()}, {27, 27}},
      {"Esc then a function key is Alt+F", {ch(27), key(KEY_F(4))}, {363}},
      {"Esc then a cursor key: both", {ch(27), key(KEY_UP)}, {27, 328}},
      {"unknown CSI sequence dropped", {ch(27), ch('['), ch('9'), ch('9'), ch('~'), ch('k')}, {'k'}},
      {"CSI with intermediates dropped", {ch(27), ch('['), ch('?'), ch('1'), ch(';'), ch('2'), ch('$'), ch('y'), ch('k')},
       {'k'}},
      {"CSI cut short by Enter", {ch(27), ch('['), ch('1'), ch('\r')}, {13}},
      {"half a CSI, then quiet", {ch(27), ch('['), ch('1'), pause(), ch('k')}, {'k'}},
      {"cursor keys as raw CSI and SS3", {ch(27), ch('['), ch('A'), ch(27), ch('O'), ch('D'), ch(27), ch('['), ch('1'), ch(';'), ch('1'), ch('H')},
       {328, 331, 327}},
      {"editing and F-keys as raw CSI ~", {ch(27), ch('['), ch('3'), ch('~'), ch(27), ch('['), ch('6'), ch('~'), ch(27), ch('['), ch('2'), ch('1'), ch('~'), ch(27), ch('O'), ch('P')},
       {339, 337, 324, 315}},
      {"modified raw keys not guessed", {ch(27), ch('['), ch('1'), ch(';'), ch('5'), ch('A'), ch(27), ch('['), ch('3'), ch(';'), ch('2'), ch('~'), ch('k')},
       {'k'}},
      {"unknown SS3 sequence dropped", {ch(27), ch('O'), ch('x'), ch('k')}, {'k'}},
      {"Esc O alone is Alt+O", {ch(27), ch('O'), pause()}, {keys::alt_key('O')}},
      {"OSC report dropped up to BEL", {ch(27), ch(']'), ch('0'), ch(';'), ch('t'), ch(7), ch('k')}, {'k'}},
      {"OSC report dropped up to ST", {ch(27), ch(']'), ch('1'), ch(27), ch('\\'), ch('k')}, {'k'}},
      {"Esc + punctuation dropped", {ch(27), ch(','), ch('k')}, {'k'}},
      {"Esc then Enter, Tab, Backspace: both", {ch(27), ch('\r'), ch(27), ch('\t'), ch(27), ch(127)},
       {27, 13, 27, 9, 27, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder d;
    EXPECT_EQ(decode(d, c.input), c.expected);
    // Each case must also end with the expected refusal count and the decoder outside any
    // sequence.
    EXPECT_EQ(d.take_refusals(), c.refusals);
    EXPECT_FALSE(d.in_sequence());
  }
}

TEST(KeyDecoder, AnEndlessSequenceIsCutOff) {
  KeyDecoder d;
  std::vector<In> input = {ch(27), ch('[')};
  // Esc [ followed by 1000 parameter digits never reaches a final byte.
  for (int i = 0; i < 1000; ++i) input.push_back(ch('1'));
  input.push_back(ch('k'));
  std::vector<int> codes = decode(d, input);
  // Whatever the noise became, the decoder is back to reading keys.
  ASSERT_FALSE(codes.empty());
  // Only the trailing 'k' is pinned; what the cut-off noise turns into is left open.
  EXPECT_EQ(codes.back(), 'k');
}

TEST(KeyDecoder, WaitsForWhatFollowsAnEsc) {
  KeyDecoder d;
  d.feed_char(27, 0);
  EXPECT_TRUE(d.in_sequence());
  // After a lone Esc the decoder emits nothing yet, since the Esc may begin a sequence or an Alt
  // key.
  EXPECT_TRUE(d.lone_escape());
  EXPECT_FALSE(d.take().has_value());
  d.feed_char('[', 1);
  EXPECT_TRUE(d.in_sequence());
  // Once '[' follows it is a sequence, no longer a lone Esc.
  EXPECT_FALSE(d.lone_escape());
}

TEST(KeyDecoder, CountsDoubleClicksByTimeAndPlace) {
  struct Press {
    int x, y;
    std::uint64_t t;
    bool double_click;
  };
  struct ClickCase {
    const char* what;
    std::vector<Press> presses;
  };
  // Presses on one cell 300 apart make a double click and 401 apart do not; a third press after a
  // pair is a single click again.
  const ClickCase cases[] = {
      {"two quick presses on one cell", {{5, 5, 1000, false}, {5, 5, 1300, true}}},
      {"too slow", {{5, 5, 1000, false}, {5, 5, 1401, false}}},
      {"on another cell", {{5, 5, 1000, false}, {6, 5, 1100, false}}},
      {"a third press starts a new pair", {{5, 5, 1000, false}, {5, 5, 1100, true}, {5, 5, 1200, false}}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder d;
    for (const Press& p : c.presses) {
      // Each press is followed by a release 10 later, so take must give a MouseDown and then a
      // MouseUp.
      d.feed_mouse(tui::MouseAction::Press, p.x, p.y, p.t);
      d.feed_mouse(tui::MouseAction::Release, p.x, p.y, p.t + 10);
      auto down = d.take();
      ASSERT_TRUE(down.has_value());
      EXPECT_EQ(down->kind, tui::EventKind::MouseDown);
      EXPECT_EQ(down->key, keys::kLeftClick);
      EXPECT_EQ(down->x, p.x);
      EXPECT_EQ(down->y, p.y);
      EXPECT_EQ(down->double_click, p.double_click);
      auto up = d.take();
      ASSERT_TRUE(up.has_value());
      EXPECT_EQ(up->kind, tui::EventKind::MouseUp);
    }
  }
}

TEST(KeyDecoder, TracksTheButtonAndTheWheel) {
  KeyDecoder d;
  d.feed_mouse(tui::MouseAction::Press, 1, 1, 0);
  EXPECT_TRUE(d.button_down());
  d.feed_mouse(tui::MouseAction::Release, 1, 1, 0);
  EXPECT_FALSE(d.button_down());
  d.feed_mouse(tui::MouseAction::WheelUp, 3, 4, 0);
  d.feed_mouse(tui::MouseAction::WheelDown, 3, 4, 0);
  // These two takes drain the earlier press and release, leaving the wheel events in their order.
  d.take();
  d.take();
  EXPECT_EQ(d.take()->kind, tui::EventKind::WheelUp);
  EXPECT_EQ(d.take()->kind, tui::EventKind::WheelDown);
}

TEST(KeyDecoder, AnEscBeforeAClickStandsAlone) {
  KeyDecoder d;
  d.feed_char(27, 0);
  d.feed_mouse(tui::MouseAction::Press, 2, 3, 1);
  // The pending Esc comes out as a key of its own ahead of the click rather than merging with it.
  EXPECT_TRUE(d.take()->is_key(keys::kEsc));
  EXPECT_TRUE(d.take()->is_click());
}

}  // namespace
