/*
 * Tests run_browse, the scrolling text window used by the help viewer. It draws the lines with a
 * title, a close icon and a right-hand scroll bar in the given colours, and moves the view on
 * keys, the wheel and scroll-bar clicks. It returns Escape or Close and puts the screen back
 * exactly as it was. Each test drives it from a scripted terminal; when the script runs out, the
 * last drawn frame shows which line is on the first body row.
 */
#include "tui/browse_window.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

using tui::BrowseEnd;
using tui::Event;
using tui::Screen;
namespace keys = tui::keys;

Event k(int code) { return tui::key(code); }

std::vector<std::string> text_lines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "line %03d", i);
    lines.emplace_back(buf);
  }
  return lines;
}

// The help viewer's window: the whole screen below the top line, so the
// body holds rows 3 to 24, 22 lines, columns 2 to 79.
tui::WindowLook help_window() {
  // The colours, in order, are checked below as the frame, the text, the icons and the title.
  return {.y1 = 2,
          .title = " Help (Press [ESC] to end help) ",
          .colors = tui::WindowColors{0x5F, 0x5E, 0x5D, 0x5B},
          .shadow = false};
}

// Body rows 3 to 24, counted as 24 - 3 + 1.
constexpr int kRows = 22;
constexpr int kFirstRow = 3;

struct BrowseFixture : ::testing::Test, testsupport::ScriptedScreen {
  void SetUp() override {
    // Row 1 is filled and written before the window opens, so the draw test can show that the
    // window leaves it alone.
    fill_desktop();
    ui.screen.write(2, 1, "top line", 0x70);
  }

  Screen shown(const tui::WindowLook& look, const std::vector<std::string>& lines,
               const std::vector<Event>& events = {}) {
    return testsupport::shown_after(term, events, [&] { tui::run_browse(ui, look, lines); });
  }
};

TEST_F(BrowseFixture, DrawsLinesTitleAndScrollBarInTheGivenColours) {
  std::vector<std::string> lines = text_lines(40);
  lines[1] = std::string(100, 'w');  // longer than the body: cut at the border
  Screen s = shown(help_window(), lines);
  EXPECT_EQ(s.row(1).substr(0, 10), "\xB0top line\xB0");  // row 1 untouched
  EXPECT_EQ(s.at(1, 2).ch, 0xDA);
  EXPECT_EQ(s.at(1, 2).attr, 0x5F);
  EXPECT_EQ(s.text(25, 2, 32), " Help (Press [ESC] to end help) ");
  EXPECT_EQ(s.at(25, 2).attr, 0x5B);
  EXPECT_EQ(s.text(3, 2, 3), "[\xFE]");
  EXPECT_EQ(s.at(4, 2).attr, 0x5D);
  EXPECT_EQ(s.text(2, kFirstRow, 9), "line 001 ");
  EXPECT_EQ(s.at(2, kFirstRow).attr, 0x5E);
  // The long line still shows 'w' in column 79, the last body column, and stops there at the
  // border.
  EXPECT_EQ(s.at(79, kFirstRow + 1).ch, 'w');
  EXPECT_EQ(s.text(2, kFirstRow + kRows - 1, 8), "line 022");
  // The scroll bar in the right border: arrows and thumb in the icon colour.
  EXPECT_EQ(s.at(80, 3).ch, 0x1E);
  EXPECT_EQ(s.at(80, 3).attr, 0x5D);
  EXPECT_EQ(s.at(80, 24).ch, 0x1F);
  // At the top of the text, the thumb sits on the row just below the up arrow.
  EXPECT_EQ(s.at(80, 4).ch, 0xDB);
  EXPECT_EQ(s.at(80, 10).ch, 0xB0);
  EXPECT_EQ(s.at(80, 10).attr, 0x5F);
  EXPECT_EQ(s.at(1, 25).ch, 0xC0);
}

TEST_F(BrowseFixture, KeysWheelAndScrollBarMoveTheView) {
  struct Case {
    const char* name;
    int count;
    std::vector<Event> events;
    int top;  // the line on the first row afterwards
  };
  // Worked tops, with 22 rows and a 22-line page. For 40 lines the last top is 40 - 22 + 1 = 19,
  // so PgDn stops there. For 100 lines, End gives 79, two PgDn give 1 + 22 + 22 = 45, and a track
  // click above the thumb from 79 gives 57. The wheel moves 3 lines a notch: 1 + 3 + 3 - 3 = 4.
  const std::vector<Case> cases = {
      {"Down", 40, {k(keys::kDown), k(keys::kDown)}, 3},
      {"Up at the top stays", 40, {k(keys::kUp)}, 1},
      {"PgDn stops with the last line on the bottom row", 40, {k(keys::kPgDn)}, 19},
      {"PgDn on a long text", 100, {k(keys::kPgDn), k(keys::kPgDn)}, 45},
      {"PgUp", 100, {k(keys::kPgDn), k(keys::kPgDn), k(keys::kPgUp)}, 23},
      {"End", 100, {k(keys::kEnd)}, 79},
      {"End then Down stays", 100, {k(keys::kEnd), k(keys::kDown)}, 79},
      {"End then Home", 100, {k(keys::kEnd), k(keys::kHome)}, 1},
      {"a short text does not scroll", 5, {k(keys::kDown), k(keys::kEnd), k(keys::kPgDn)}, 1},
      {"wheel down then up", 100, {tui::wheel(false, 40, 10), tui::wheel(false, 40, 10), tui::wheel(true, 40, 10)}, 4},
      {"click on the down arrow", 100, {tui::click(80, 24), tui::release(80, 24)}, 2},
      {"click on the up arrow", 100, {k(keys::kEnd), tui::click(80, 3), tui::release(80, 3)}, 78},
      {"click on the track below the thumb", 100, {tui::click(80, 20), tui::release(80, 20)}, 23},
      {"click on the track above the thumb", 100, {k(keys::kEnd), tui::click(80, 10)}, 57},
      {"a key while the arrow is held is not lost", 100, {tui::click(80, 24), k(keys::kEnd)}, 79},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    const auto lines = text_lines(c.count);
    t.add(c.events);
    // Each case has its own terminal; the script runs out, so run_browse throws ScriptExhausted
    // and the view is read from the last frame.
    EXPECT_THROW(tui::run_browse(u, help_window(), lines), tui::ScriptExhausted);
    char expected[32];
    std::snprintf(expected, sizeof expected, "line %03d", c.top);
    EXPECT_EQ(t.last_drawn().text(2, kFirstRow, 8), expected);
  }
}

TEST_F(BrowseFixture, HoldingTheDownArrowKeepsScrolling) {
  // The button stays down and no event comes: the view runs on to the end.
  Screen s = shown(help_window(), text_lines(100), {tui::click(80, 24)});
  EXPECT_EQ(s.text(2, kFirstRow, 8), "line 079");
  EXPECT_GT(term.slept_ms(), 0);
}

TEST_F(BrowseFixture, EscOrCloseIconEndsAndPutsTheScreenBack) {
  struct Case {
    const char* name;
    std::vector<Event> events;
    BrowseEnd ended;
  };
  const std::vector<Case> cases = {
      {"Esc", {k(keys::kPgDn), k(keys::kEsc)}, BrowseEnd::Escape},
      {"close icon", {k(keys::kDown), tui::click(4, 2)}, BrowseEnd::Close},
      {"Enter and clicks in the text do not end it", {k(keys::kEnter), tui::click(30, 10), tui::release(30, 10), k(keys::kEsc)}, BrowseEnd::Escape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    u.screen.fill(1, 1, 80, 25, 0xB0, 0x71);
    u.screen.set_cursor(10, 12);
    u.screen.set_cursor_shape(tui::CursorShape::Underline);
    Screen before = u.screen;
    t.add(c.events);
    EXPECT_EQ(tui::run_browse(u, help_window(), text_lines(50)), c.ended);
    // pending() of 0 shows that every scripted event was used, including the ones that must not
    // end the window.
    EXPECT_EQ(t.pending(), 0u);
    EXPECT_EQ(u.screen, before);
  }
}

TEST_F(BrowseFixture, EmptyTextShowsAnEmptyWindow) {
  // Keys on an empty text must not move anything; the body stays blank and the thumb stays at the
  // top of the track.
  Screen s = shown(help_window(), {}, {k(keys::kDown), k(keys::kEnd)});
  EXPECT_EQ(s.text(2, kFirstRow, 78), std::string(78, ' '));
  EXPECT_EQ(s.at(80, 4).ch, 0xDB);
}

}  // namespace
