// Ctrl+F in a pick list: what the sysop sees highlighted, and what the
// bottom line says, after each way of searching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/keys.hpp"
#include "tui/pick_list.hpp"
#include "tui/script_terminal.hpp"

namespace {

using tui::Event;
using tui::PickListOptions;
using tui::Screen;
namespace keys = tui::keys;

// This is shorthand for a single key event.
Event k(int code) { return tui::key(code); }

// Texts as the files hold them: code page 437 bytes (0x82 é, 0x90 É,
// 0x8A è, 0x87 ç, 0x80 Ç).
const std::vector<std::string> kLines = {
    "Apple pie",          "Modem 2400 baud", "Banana bread", "US Robotics modem",
    "Caf\x82 cr\x8Ame",   "\x90" "CLAIRS",    "Gar\x87on",    "Cherry tart",
    "",
};

// The window runs from column 14 to 66. List rows begin at row 4, one below the top border on row
// 3.
constexpr int kX1 = 14, kX2 = 66, kFirstRow = 4;
// These hints sit on row 25 before a list opens, so tests can see whether the list puts them back.
constexpr std::string_view kHints = " Hints of the screen below";

// `start` is the 1-based entry highlighted when the list opens: the tests read 3 as Banana bread
// and 8 as Cherry tart.
PickListOptions list(int start) {
  PickListOptions options;
  options.window = {.x1 = kX1, .y1 = 3, .x2 = kX2, .y2 = 21};
  // 51 is the inner width between the borders: 66 - 14 - 1.
  options.column_width = 51;
  options.start = start;
  return options;
}

std::vector<Event> keys_of(std::initializer_list<std::vector<Event>> parts) {
  std::vector<Event> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
// Ctrl+F opens the find field, and the typed text follows as separate key events.
std::vector<Event> find(std::string_view text) { return keys_of({{k(keys::kCtrlF)}, tui::type(text)}); }

// The text of the highlighted row, blanks at the end dropped.
std::string highlighted(const Screen& s) {
  for (int y = kFirstRow; y < 21; ++y) {
    // The highlighted row is found by the attribute of its first inner cell, scanning rows 4 to 20
    // from the top.
    if (s.at(kX1 + 1, y).attr != 0x1F) continue;
    std::string t = s.text(kX1 + 1, y, 51);
    // An empty highlighted entry gives "", since npos + 1 wraps to 0, while "(none)" means no row
    // had the attribute.
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  return "(none)";
}

struct SearchFixture : ::testing::Test, testsupport::ScriptedScreen {
  void SetUp() override {
    fill_desktop();
    ui.screen.write(1, 25, kHints, 0x70);
  }

  // The screen when the script ran dry.
  Screen after(const PickListOptions& options, const std::vector<Event>& events,
               const std::vector<std::string>& lines = kLines) {
    // shown_after queues the events, runs the list until the script runs dry, and returns the last
    // screen drawn.
    return testsupport::shown_after(term, events, [&] { tui::run_pick_list(ui, options, lines); });
  }
};

TEST_F(SearchFixture, TypedTextFindsTheNextLineThatHoldsIt) {
  struct Case {
    const char* name;
    int start;
    std::vector<Event> events;
    const char* expect;  // the highlighted line
    bool not_found;      // the bottom line says so
  };
  // Searching begins after the highlighted line and wraps. For example, from start 4 "robotics"
  // checks entries 5 to 9 and 1 to 3, then finds entry 4 last. From start 1, F3 twice on "modem"
  // goes 2, then 4, then wraps back to 2.
  const std::vector<Case> cases = {
      {"a match in the middle", 1, find("banana"), "Banana bread", false},
      {"the first match after the highlighted line", 2, find("modem"), "US Robotics modem", false},
      {"wraps round to the top", 5, find("pie"), "Apple pie", false},
      {"the highlighted line itself comes last", 4, find("robotics"), "US Robotics modem", false},
      {"without regard to case", 1, find("bAnAnA"), "Banana bread", false},
      {"capitals find small letters", 1, find("MODEM"), "Modem 2400 baud", false},
      {"a piece inside a word", 1, find("otic"), "US Robotics modem", false},
      {"no match leaves the line where it was", 3, find("zebra"), "Banana bread", true},
      {"a match cannot run from one line into the next", 1, find("piemodem"), "Apple pie", true},
      {"CP437 \x82 finds \x82", 1, find("caf\x82"), "Caf\x82 cr\x8Ame", false},
      {"small \x82 finds capital \x90", 1, find("\x82" "clair"), "\x90" "CLAIRS", false},
      {"capital \x90 finds small \x82", 1, find("CAF\x90"), "Caf\x82 cr\x8Ame", false},
      {"capital \x80 finds small \x87", 1, find("GAR\x80ON"), "Gar\x87on", false},
      {"accents count: e does not find \x82", 1, find("cafe"), "Apple pie", true},
      {"typing on narrows the match", 1, find("mode"), "Modem 2400 baud", false},
      {"Backspace searches again", 1, keys_of({find("bananx"), {k(keys::kBackspace)}}), "Banana bread", false},
      {"Ctrl+Y empties the field: back where it began", 2, keys_of({find("tart"), {k(keys::kCtrlY)}}),
       "Modem 2400 baud", false},
      {"F3 goes on to the next match", 1, keys_of({find("modem"), {k(keys::kF3)}}), "US Robotics modem", false},
      {"F3 wraps round", 1, keys_of({find("modem"), {k(keys::kF3), k(keys::kF3)}}), "Modem 2400 baud", false},
      {"typing after F3 goes on from that match", 1, keys_of({find("mo"), {k(keys::kF3)}, tui::type("dem")}),
       "US Robotics modem", false},
      {"F3 with the field closed repeats the search", 1,
       keys_of({find("modem"), {k(keys::kEnter), k(keys::kF3)}}), "US Robotics modem", false},
      {"F3 with the field closed and no match says so", 1,
       keys_of({find("modem"), {k(keys::kEsc)}, find("zz"), {k(keys::kEsc), k(keys::kF3)}}), "Modem 2400 baud",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    t.add(c.events);
    // No case ends the list, so each one runs until the script is exhausted.
    EXPECT_THROW(tui::run_pick_list(u, list(c.start), kLines), tui::ScriptExhausted);
    const Screen& s = t.last_drawn();
    EXPECT_EQ(highlighted(s), c.expect);
    EXPECT_EQ(s.row(25).find("Not found") != std::string::npos, c.not_found) << s.row(25);
    // With nothing found Enter keeps the field open: its hint goes.
    if (c.not_found) {
      EXPECT_EQ(s.row(25).find("Enter keep"), std::string::npos) << s.row(25);
    }
    // Not finding anything is reported only in words, with no beep.
    EXPECT_TRUE(t.beeps().empty());
  }
}

TEST_F(SearchFixture, TheFieldShowsOnTheBottomLineAndEscPutsItBack) {
  Screen s = after(list(1), find("ban"));
  // "Find: " takes columns 2 to 7, so the typed text starts at column 8, and the cursor stands at
  // 11, right after "ban".
  EXPECT_EQ(s.text(2, 25, 9), "Find: ban");
  EXPECT_EQ(s.at(8, 25).attr, ui.theme.field_on);
  EXPECT_NE(s.row(25).find("Enter keep  F3 next  Esc close"), std::string::npos) << s.row(25);
  EXPECT_EQ(s.cursor_x(), 11);
  EXPECT_EQ(s.cursor_y(), 25);
  EXPECT_EQ(s.cursor_shape(), tui::CursorShape::Underline);

  // Esc closes the field, the highlight stays on the match, and the next
  // Esc leaves the list there.
  term.add(find("ban"));
  term.add({k(keys::kEsc), k(keys::kEsc)});
  // The first Esc closes the field with Banana bread still highlighted. The second leaves the list
  // with that entry, 3, the hints back and the cursor hidden.
  tui::PickResult r = tui::run_pick_list(ui, list(1), kLines);
  EXPECT_EQ(r.entry, 3);
  EXPECT_EQ(r.ended, tui::PickEnd::Escape);
  EXPECT_EQ(ui.screen.text(1, 25, static_cast<int>(kHints.size())), kHints);
  EXPECT_EQ(ui.screen.cursor_shape(), tui::CursorShape::Hidden);
}

TEST_F(SearchFixture, EnterClosesTheFieldOnAMatchAndTheNextEnterChoosesIt) {
  term.add(find("cherry"));
  term.add({k(keys::kEnter), k(keys::kEnter)});
  tui::PickResult r = tui::run_pick_list(ui, list(1), kLines);
  EXPECT_EQ(r.ended, tui::PickEnd::Enter);
  EXPECT_EQ(r.entry, 8);

  // With nothing found Enter keeps the field, so the text can be put right.
  Screen s = after(list(1), keys_of({find("cherri"), {k(keys::kEnter), k(keys::kBackspace)}, tui::type("y")}));
  EXPECT_EQ(highlighted(s), "Cherry tart");
  EXPECT_EQ(s.text(2, 25, 12), "Find: cherry");
}

TEST_F(SearchFixture, OtherKeysCloseTheFieldAndWorkOnTheList) {
  term.add(find("banana"));
  // Down both closes the field and moves from entry 3 to 4, which Enter then chooses.
  term.add({k(keys::kDown), k(keys::kEnter)});
  tui::PickResult r = tui::run_pick_list(ui, list(1), kLines);
  EXPECT_EQ(r.entry, 4);
  // Letters typed with the field closed still jump by the line's start.
  term.add({k('u'), k(keys::kEnter)});
  EXPECT_EQ(tui::run_pick_list(ui, list(1), kLines).entry, 4);
}

TEST_F(SearchFixture, AFarMatchIsBroughtIntoViewAsTheTopRow) {
  std::vector<std::string> lines(100, "filler");
  // Index 79 is entry 80, far below the visible rows, so finding it must scroll the list.
  lines[79] = "needle in the haystack";
  Screen s = after(list(1), find("needle"), lines);
  EXPECT_EQ(s.text(kX1 + 1, kFirstRow, 22), "needle in the haystack");
  EXPECT_EQ(s.at(kX1 + 1, kFirstRow).attr, 0x1F);
}

TEST_F(SearchFixture, CtrlESearchesTheFurtherTextsCtrlFOnlyTheLines) {
  // These texts run parallel to kLines: only entry 8, Cherry tart, holds "fresh".
  const std::vector<std::string> more = {"", "", "", "", "", "", "", "made with fresh cherries", ""};
  PickListOptions options = list(1);
  options.more_text = &more;
  Screen by_line = after(options, find("fresh"));
  EXPECT_EQ(highlighted(by_line), "Apple pie");
  EXPECT_NE(by_line.row(25).find("Not found"), std::string::npos);

  tui::ScriptTerminal t;
  tui::Ui u{t};
  // Ctrl+E opens a field labelled "Find in texts:" that searches more_text and highlights the
  // matching entry of the list.
  t.add({k(keys::kCtrlE)});
  t.add(tui::type("fresh"));
  EXPECT_THROW(tui::run_pick_list(u, options, kLines), tui::ScriptExhausted);
  EXPECT_EQ(highlighted(t.last_drawn()), "Cherry tart");
  EXPECT_EQ(t.last_drawn().text(2, 25, 20), "Find in texts: fresh");

  // A list without further texts takes Ctrl+E for nothing.
  Screen plain = after(list(1), keys_of({{k(keys::kCtrlE)}, tui::type("b")}));
  EXPECT_EQ(highlighted(plain), "Banana bread");  // typed search by the line's start
  EXPECT_EQ(plain.text(1, 25, static_cast<int>(kHints.size())), kHints);
}

TEST_F(SearchFixture, TheLastSearchIsKeptAcrossListsInTheCallersMemory) {
  // The caller owns this memory. The list stores its last search text there, so a later list can
  // reuse it.
  tui::FindMemory memory;
  PickListOptions options = list(1);
  options.find_memory = &memory;
  term.add(find("modem"));
  term.add({k(keys::kEsc), k(keys::kEsc)});
  EXPECT_EQ(tui::run_pick_list(ui, options, kLines).entry, 2);
  EXPECT_EQ(memory.text, "modem");

  options.start = 2;
  // A new list with no search typed starts at entry 2. F3 repeats the remembered "modem", moving
  // to entry 4.
  term.add({k(keys::kF3), k(keys::kEnter)});
  EXPECT_EQ(tui::run_pick_list(ui, options, kLines).entry, 4);
}

}  // namespace
