/*
 * Runs the list chooser run_pick_list against scripted terminal events. Each test checks the
 * PickResult it returns (how it ended, the highlighted entry, the entry on the top row and the
 * ending key) and the last screen drawn. Most cases build their own ScriptTerminal and Ui, so
 * queued events, beeps and screen state do not carry over between cases. The fixture's run expects
 * the script to end the list, while shown lets the script run dry and returns the screen at that
 * point. The expected entry and top numbers all follow from shipper_list's 17 visible rows.
 */
#include "tui/pick_list.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

using tui::Event;
using tui::HookAnswer;
using tui::PickEnd;
using tui::PickListOptions;
using tui::PickResult;
using tui::Screen;
namespace keys = tui::keys;

Event k(int code) { return tui::key(code); }

// A key typed at a given moment, for the typed search's timing.
Event typed_at(char c, std::uint64_t ms) {
  // The cast keeps characters above 127 from becoming negative key codes where char is signed.
  Event e = tui::key(static_cast<unsigned char>(c));
  // Setting the time by hand lets a case control the gap between letters, and that gap decides
  // whether a letter extends the typed search or starts a new one.
  e.time_ms = ms;
  return e;
}

std::vector<std::string> numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Entry %05d", i);
    lines.emplace_back(buf);
  }
  return lines;
}

// The shipper list's window: columns 14 to 66, rows 3 to 21, so 17 rows of
// entries (rows 4 to 20) in a body 51 wide (columns 15 to 65).
PickListOptions shipper_list() {
  PickListOptions options;
  // The title is 18 wide in a 53-wide frame, so it starts at 14 + (53 - 18) / 2 = 31, as the
  // drawing test expects.
  options.window = {.x1 = 14, .y1 = 3, .x2 = 66, .y2 = 21, .title = " Select a Shipper "};
  // Equal to the body width, so the bar runs across the whole body from column 15 to 65.
  options.column_width = 51;
  // These two attributes are what the tests look for: 0x70 on rows without the bar, including
  // empty rows, and 0x1F under the bar.
  options.normal = 0x70;
  options.highlighted = 0x1F;
  // With this set, Ins ends the list as PickEnd::Insert; EndsAsConfigured turns it off to show Ins
  // being ignored.
  options.ends_on_insert = true;
  return options;
}

// This is one row below the top border at row 3, so an entry is drawn on row kFirstRow + entry -
// top.
constexpr int kFirstRow = 4;

struct PickFixture : ::testing::Test, testsupport::ScriptedScreen {
  void SetUp() override { fill_desktop(); }

  PickResult run(const PickListOptions& options, const std::vector<std::string>& lines,
                 const std::vector<Event>& events) {
    // The events must end the list. A script that runs out first makes run_pick_list throw
    // ScriptExhausted, as the column width cases show.
    term.add(events);
    return tui::run_pick_list(ui, options, lines);
  }

  // The list as the sysop saw it when the script ran dry.
  Screen shown(const PickListOptions& options, const std::vector<std::string>& lines,
               const std::vector<Event>& events = {}) {
    // When no events are given, this is the screen right after the list first draws itself.
    return testsupport::shown_after(term, events, [&] { tui::run_pick_list(ui, options, lines); });
  }
};

TEST_F(PickFixture, DrawsWindowEntriesAndBarInTheGivenColours) {
  std::vector<std::string> lines = {"UPS Ground", "Will call", ""};
  Screen s = shown(shipper_list(), lines);
  EXPECT_EQ(s.at(14, 3).ch, 0xDA);
  EXPECT_EQ(s.text(31, 3, 18), " Select a Shipper ");
  // The close icon starts two columns right of the corner and covers columns 16 to 18. A click on
  // its middle, column 17, ends the list as PickEnd::Close.
  EXPECT_EQ(s.text(16, 3, 3), "[\xFE]");
  EXPECT_EQ(s.text(15, kFirstRow, 11), "UPS Ground ");
  for (int x : {15, 40, 65}) {
    EXPECT_EQ(s.at(x, kFirstRow).attr, 0x1F) << x;
    EXPECT_EQ(s.at(x, kFirstRow + 1).attr, 0x70) << x;
    // Row 20 holds no entry but still takes the normal colour across the full width.
    EXPECT_EQ(s.at(x, 20).attr, 0x70) << x;
  }
  EXPECT_EQ(s.text(15, kFirstRow + 1, 9), "Will call");
  // Everything fits: the right border stays a plain line.
  EXPECT_EQ(s.at(66, 10).ch, 0xB3);
  EXPECT_EQ(s.cursor_shape(), tui::CursorShape::Hidden);
}

TEST_F(PickFixture, ColumnWidthLimitsTheBarAndCutsLongLines) {
  struct Case {
    const char* name;
    int x1, x2, column;
    int bar_last;  // the last column the bar covers
  };
  // The body runs from x1 + 1 to x2 - 1. Vendor: the body is 8 to 73 and the column is 63 wide, so
  // the bar stops at 8 + 63 - 1 = 70 and columns 71 to 73 show the body colour. Pay method: the
  // body, 11 to 69, is narrower than 61, so the bar is cut at 69. Category: the body is 19 to 53
  // and the column is 36, so the bar is cut at 53.
  const std::vector<Case> cases = {
      {"vendor list: column narrower than the body", 7, 74, 63, 70},
      {"pay method list: column wider than the body", 10, 70, 61, 69},
      {"category list: column one wider than the body", 18, 54, 36, 53},
  };
  // 90 characters is longer than any of the bodies, so every case shows where the text is cut.
  const std::vector<std::string> lines = {std::string(90, 'x')};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    PickListOptions options = shipper_list();
    options.window.x1 = c.x1;
    options.window.x2 = c.x2;
    options.column_width = c.column;
    // The second colour is the window body's. Giving it 0x17 tells the plain body apart from the
    // list's 0x70 rows past the column's end.
    options.window.colors = tui::WindowColors{0x7F, 0x17, 0x72, 0x74};
    // No events are queued, so the list draws once and then throws when it asks for the first
    // event; last_drawn still holds that drawing.
    EXPECT_THROW(tui::run_pick_list(u, options, lines), tui::ScriptExhausted);
    const Screen& s = t.last_drawn();
    EXPECT_EQ(s.at(c.bar_last, kFirstRow).ch, 'x');
    EXPECT_EQ(s.at(c.bar_last, kFirstRow).attr, 0x1F);
    EXPECT_EQ(s.at(c.bar_last, kFirstRow + 1).attr, 0x70);
    // Only the vendor case leaves columns between the bar's end and the border.
    if (c.bar_last + 1 < c.x2) {
      EXPECT_EQ(s.at(c.bar_last + 1, kFirstRow).ch, ' ');
      EXPECT_EQ(s.at(c.bar_last + 1, kFirstRow).attr, 0x17);
    }
    // Even with overlong text in a single line, the right border keeps its plain line.
    EXPECT_EQ(s.at(c.x2, kFirstRow).ch, 0xB3);
  }
}

TEST_F(PickFixture, StartingEntryBelowTheFirstScreenfulBecomesTheTopRow) {
  struct Case {
    int start;
    int entry, top;
  };
  // The start is clamped to 1..30. An entry within the first 17 rows keeps top at 1, and any later
  // entry becomes the top row. So 17 stays on the first screen with top 1, 18 becomes the top, and
  // 99 is clamped to 30 and shown alone on the top row.
  const std::vector<Case> cases = {
      {0, 1, 1}, {1, 1, 1}, {17, 17, 1}, {18, 18, 18}, {25, 25, 25}, {30, 30, 30}, {99, 30, 30},
  };
  const auto lines = numbered(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    PickListOptions options = shipper_list();
    options.start = c.start;
    t.add(k(keys::kEnter));
    PickResult r = tui::run_pick_list(u, options, lines);
    EXPECT_EQ(r.entry, c.entry);
    EXPECT_EQ(r.top, c.top);
    const Screen& s = t.last_drawn();
    // For start 17 this is 4 + 17 - 1 = 20, the last entry row. For every later start the bar sits
    // on the top row.
    int row = kFirstRow + c.entry - c.top;
    EXPECT_EQ(s.text(15, row, 11), lines[static_cast<std::size_t>(c.entry - 1)]);
    EXPECT_EQ(s.at(15, row).attr, 0x1F);
    EXPECT_EQ(s.text(15, kFirstRow, 11), lines[static_cast<std::size_t>(c.top - 1)]);
  }
  // Entry 25 of 30 on top: the six last entries, then empty rows.
  PickListOptions options = shipper_list();
  options.start = 25;
  Screen s = shown(options, lines);
  EXPECT_EQ(s.text(15, kFirstRow + 5, 11), "Entry 00030");
  EXPECT_EQ(s.text(15, kFirstRow + 6, 11), std::string(11, ' '));
}

TEST_F(PickFixture, KeysMoveTheBarAndScroll) {
  struct Case {
    const char* name;
    int start;
    std::vector<Event> events;
    int entry, top;
  };
  // For 30 entries in 17 rows, the last page begins at 30 - 17 + 1 = 14. PgDn from 1 moves the
  // entry by 17 to 18, while top is held at 14. End gives entry 30 under top 14, and PgUp from
  // there gives 13 with top held at 1. A top row reached through start 25 is not pulled back to
  // 14, so Down keeps it. The wheel moves the view by three rows and moves the bar only when it
  // would leave the view. A click on the track pages like PgDn or PgUp.
  const std::vector<Case> cases = {
      {"Down three times", 1, {k(keys::kDown), k(keys::kDown), k(keys::kDown)}, 4, 1},
      {"Up at the first entry stays", 1, {k(keys::kUp)}, 1, 1},
      {"Down past the last row scrolls by one", 17, {k(keys::kDown)}, 18, 2},
      {"PgDn moves a page", 1, {k(keys::kPgDn)}, 18, 14},
      {"PgDn twice stops at the last entry", 1, {k(keys::kPgDn), k(keys::kPgDn)}, 30, 14},
      {"End", 1, {k(keys::kEnd)}, 30, 14},
      {"End then Home", 1, {k(keys::kEnd), k(keys::kHome)}, 1, 1},
      {"End then PgUp", 1, {k(keys::kEnd), k(keys::kPgUp)}, 13, 1},
      {"Up from a reopened top row", 25, {k(keys::kUp)}, 24, 24},
      {"Down from a reopened top row keeps it", 25, {k(keys::kDown), k(keys::kDown)}, 27, 25},
      {"wheel down scrolls the view", 1, {tui::wheel(false, 30, 10)}, 4, 4},
      {"wheel up at the top does nothing", 1, {tui::wheel(true, 30, 10)}, 1, 1},
      {"wheel up keeps the bar in view", 30, {tui::wheel(true, 30, 10)}, 30, 27},
      {"single click moves the bar", 1, {tui::click(30, kFirstRow + 5)}, 6, 1},
      {"click on the scroll bar's down arrow", 1, {tui::click(66, 20), tui::release(66, 20)}, 2, 1},
      {"click on the track below the thumb", 1, {tui::click(66, 15), tui::release(66, 15)}, 18, 14},
      {"click on the track above the thumb", 30, {tui::click(66, 5)}, 13, 13},
  };
  const auto lines = numbered(30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    PickListOptions options = shipper_list();
    options.start = c.start;
    t.add(c.events);
    // The closing Enter ends every case the same way, so the result carries the entry and top that
    // the events left behind.
    t.add(k(keys::kEnter));
    PickResult r = tui::run_pick_list(u, options, lines);
    EXPECT_EQ(r.ended, PickEnd::Enter);
    EXPECT_EQ(r.entry, c.entry);
    EXPECT_EQ(r.top, c.top);
  }
}

TEST_F(PickFixture, EndsAsConfigured) {
  struct Case {
    const char* name;
    bool ends_on_insert;
    std::vector<Event> events;
    PickEnd ended;
    int entry, key;
  };
  // Mouse endings report kLeftClick as the key. A click at column 17 hits the close icon, and a
  // double click on row kFirstRow + 2 picks entry 3. Double clicks on row 18, past the five
  // entries, or on the left border at column 14 are ignored, so the key that follows decides the
  // end.
  const std::vector<Case> cases = {
      {"Enter", true, {k(keys::kDown), k(keys::kEnter)}, PickEnd::Enter, 2, keys::kEnter},
      {"Esc", true, {k(keys::kDown), k(keys::kEsc)}, PickEnd::Escape, 2, keys::kEsc},
      {"Ins", true, {k(keys::kDown), k(keys::kDown), k(keys::kIns)}, PickEnd::Insert, 3, keys::kIns},
      {"Ins ignored when not asked for", false, {k(keys::kIns), k(keys::kEsc)}, PickEnd::Escape, 1, keys::kEsc},
      {"close icon", true, {tui::click(17, 3)}, PickEnd::Close, 1, keys::kLeftClick},
      {"double click is Enter on that entry", true, {tui::double_click(40, kFirstRow + 2)}, PickEnd::Enter, 3, keys::kLeftClick},
      {"click on the rows after the last entry does nothing", true, {tui::double_click(40, 18), k(keys::kEnter)}, PickEnd::Enter, 1, keys::kEnter},
      {"click on the border does nothing", true, {tui::double_click(14, 6), k(keys::kEsc)}, PickEnd::Escape, 1, keys::kEsc},
  };
  const auto lines = numbered(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    Screen before = u.screen;
    PickListOptions options = shipper_list();
    options.ends_on_insert = c.ends_on_insert;
    t.add(c.events);
    PickResult r = tui::run_pick_list(u, options, lines);
    EXPECT_EQ(r.ended, c.ended);
    EXPECT_EQ(r.entry, c.entry);
    EXPECT_EQ(r.key, c.key);
    // No pending events means the list stopped reading exactly at the ending event. The screen
    // comparison shows that it put back everything it covered.
    EXPECT_EQ(t.pending(), 0u);
    EXPECT_EQ(u.screen, before);
  }
}

TEST_F(PickFixture, WithoutEnterADoubleClickOnlyMovesTheBar) {
  PickListOptions options = shipper_list();
  options.ends_on_enter = false;
  // The double click lands on row kFirstRow + 3, which is entry 4. With ends_on_enter off, neither
  // the double click nor the Enter after it ends the list, so the script runs dry with the bar on
  // that row.
  Screen s = shown(options, numbered(5), {tui::double_click(40, kFirstRow + 3), k(keys::kEnter)});
  EXPECT_EQ(s.at(15, kFirstRow + 3).attr, 0x1F);
}

TEST_F(PickFixture, KeyHookSeesKeysFirstAndMayConsumeOrEnd) {
  std::vector<std::pair<int, int>> seen;  // key, highlighted entry
  PickListOptions options = shipper_list();
  // The hook sees each key before the list acts on it, and gets the highlighted entry as its
  // fourth argument. Handled swallows the key, End ends the list as PickEnd::Hook, and Pass lets
  // the list handle the key.
  options.key_hook = [&](int key, int, int, int highlighted) {
    seen.emplace_back(key, highlighted);
    if (key == keys::kEnter) return HookAnswer::Handled;
    if (key == keys::kF9) return HookAnswer::End;
    return HookAnswer::Pass;
  };
  PickResult r = run(options, numbered(5), {k(keys::kDown), k(keys::kF1), k(keys::kEnter), tui::click(30, kFirstRow + 3), k(keys::kF9)});
  EXPECT_EQ(r.ended, PickEnd::Hook);
  EXPECT_EQ(r.key, keys::kF9);
  EXPECT_EQ(r.entry, 4);
  // Down is seen on entry 1 and then moves the bar to 2. F1 passes and changes nothing, and Enter
  // is swallowed, so the list goes on. The click on row kFirstRow + 3 is seen on entry 2 and then
  // moves the bar to 4, where F9 ends the list.
  const std::vector<std::pair<int, int>> expected = {
      {keys::kDown, 1}, {keys::kF1, 2}, {keys::kEnter, 2}, {keys::kLeftClick, 2}, {keys::kF9, 4}};
  EXPECT_EQ(seen, expected);
}

TEST_F(PickFixture, HookThatPaintsOverTheListGetsTheListBack) {
  PickListOptions options = shipper_list();
  options.key_hook = [&](int key, int, int, int) {
    if (key == keys::kF1) ui.screen.fill(1, 1, 80, 25, '?', 0x5E);  // an unkind help window
    return HookAnswer::Pass;
  };
  // After the hook returns, the list redraws itself, so its entries and bar are shown again over
  // the painted screen.
  Screen s = shown(options, numbered(3), {k(keys::kF1)});
  EXPECT_EQ(s.text(15, kFirstRow, 11), "Entry 00001");
  EXPECT_EQ(s.at(15, kFirstRow).attr, 0x1F);
}

TEST_F(PickFixture, TypedLettersJumpToMatchingEntries) {
  const std::vector<std::string> lines = {"Apple", "Banana", "Blueberry", "  Cherry", "berry pie", "Bread", ""};
  struct Case {
    const char* name;
    std::vector<Event> events;
    int entry;
    std::size_t beeps;
  };
  // With these lines, b finds Banana (2). A second b 2000 ms later steps on to Blueberry (3), and
  // the next one, in either case, goes to berry pie (5); a fifth b wraps past Bread back to
  // Banana. A b and an r 200 ms apart search for "br" and reach Bread (6). A 1500 ms gap instead
  // makes r a new search, which finds nothing, beeps and stays on 2. A c matches "  Cherry" past
  // its leading blanks. A z that fails beeps and is dropped, so the r after it still extends "b".
  const std::vector<Case> cases = {
      {"one letter", {typed_at('b', 1000)}, 2, 0},
      {"the same letter again steps on", {typed_at('b', 1000), typed_at('b', 3000)}, 3, 0},
      {"either case", {typed_at('b', 1000), typed_at('b', 3000), typed_at('B', 5000)}, 5, 0},
      {"wraps to the top", {typed_at('b', 1000), typed_at('b', 3000), typed_at('b', 5000), typed_at('b', 7000), typed_at('b', 9000)}, 2, 0},
      {"quick letters build one search", {typed_at('b', 1000), typed_at('r', 1200)}, 6, 0},
      {"after a pause a letter starts anew", {typed_at('b', 1000), typed_at('r', 2500)}, 2, 1},
      {"leading blanks are skipped", {typed_at('c', 1000)}, 4, 0},
      {"no match beeps and stays", {typed_at('b', 1000), typed_at('z', 3000)}, 2, 1},
      {"a failed letter does not spoil the search", {typed_at('b', 1000), typed_at('z', 1100), typed_at('r', 1200)}, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    t.add(c.events);
    t.add(k(keys::kEnter));
    PickResult r = tui::run_pick_list(u, shipper_list(), lines);
    EXPECT_EQ(r.entry, c.entry);
    EXPECT_EQ(t.beeps().size(), c.beeps);
  }
}

TEST_F(PickFixture, ScrollBarShowsWhereTheBarStands) {
  // With 30 entries the scroll bar takes the right border, with its arrows on rows 4 and 20 and
  // the track between them. On entry 1 the thumb is on row 5, right below the top arrow. On entry
  // 30 it is on row 19, right above the bottom arrow.
  const auto lines = numbered(30);
  Screen s = shown(shipper_list(), lines);
  EXPECT_EQ(s.at(66, 4).ch, 0x1E);
  EXPECT_EQ(s.at(66, 20).ch, 0x1F);
  EXPECT_EQ(s.at(66, 5).ch, 0xDB);
  EXPECT_EQ(s.at(66, 6).ch, 0xB0);
  PickListOptions options = shipper_list();
  options.start = 30;
  Screen end = shown(options, lines);
  EXPECT_EQ(end.at(66, 19).ch, 0xDB);
  EXPECT_EQ(end.at(66, 5).ch, 0xB0);
}

TEST_F(PickFixture, LargestListOpensAtItsEndAndMoves) {
  // Starting on the last entry makes it the top row. From entry 1, End puts entry 32767 on the
  // last row with top 32767 - 16 = 32751. PgUp then moves both down by 17, to 32750 and 32734, and
  // Up moves the bar to 32749 inside the view.
  const auto lines = numbered(32767);
  PickListOptions options = shipper_list();
  options.start = 32767;
  Screen s = shown(options, lines);
  EXPECT_EQ(s.text(15, kFirstRow, 11), "Entry 32767");
  options.start = 1;
  PickResult r = run(options, lines, {k(keys::kEnd), k(keys::kPgUp), k(keys::kUp), k(keys::kEnter)});
  EXPECT_EQ(r.entry, 32767 - 17 - 1);
  EXPECT_EQ(r.top, 32767 - 16 - 17);
}

TEST_F(PickFixture, EmptyListEndsWithNoEntry) {
  // With no lines, movement keys and typed letters have nothing to highlight. Enter still ends the
  // list, which reports entry 0.
  PickResult r = run(shipper_list(), {}, {k(keys::kDown), k(keys::kEnd), typed_at('a', 1000), k(keys::kEnter)});
  EXPECT_EQ(r.ended, PickEnd::Enter);
  EXPECT_EQ(r.entry, 0);
}

}  // namespace
