// Message and prompt boxes: size, place, buttons, results, restore.
#include "tui/message_box.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using tui::tAction;

struct BoxTest : ::testing::Test, testsupport::ScriptedScreen {
  void SetUp() override { fill_desktop(); }
};

TEST_F(BoxTest, PromptBoxResults) {
  struct Case {
    const char* what;
    std::vector<tui::Event> events;
    tAction expected;
  };
  // Yes gives Stop1 and No Escaped, as the vendor delete question has it.
  const std::vector<Case> cases = {
      {"Alt+Y", {tui::key(keys::alt_key('Y'))}, tAction::Stop1},
      {"Alt+N", {tui::key(keys::alt_key('N'))}, tAction::Escaped},
      {"letter n", {tui::key('n')}, tAction::Escaped},
      {"Enter on the first button", {tui::key(keys::kEnter)}, tAction::Stop1},
      {"Tab then Enter", {tui::key(keys::kTab), tui::key(keys::kEnter)}, tAction::Escaped},
      {"Esc", {tui::key(keys::kEsc)}, tAction::Escaped},
      {"F10", {tui::key(keys::kF10)}, tAction::Finished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tui::Screen before = ui.screen;
    term.add(c.events);
    EXPECT_EQ(tui::prompt_box(ui, " Please Confirm ", {"", " Sure? ", ""}, tAction::Stop1, tAction::Escaped),
              c.expected);
    EXPECT_EQ(term.pending(), 0u);
    EXPECT_EQ(ui.screen, before);
  }
}

TEST_F(BoxTest, BoxIsCentredAndAtLeastAsWideAsItsButtons) {
  term.add(tui::key(keys::kEsc));
  tui::prompt_box(ui, " Q ", {"ab"}, tAction::Finished, tAction::Escaped);
  const tui::Screen& s = term.last_drawn();
  // Buttons 7 + 6 wide with gaps of 2 around them: 19 inside, 21 in all;
  // one line and the button row: 4 rows.
  int x1 = (80 - 21) / 2 + 1;
  EXPECT_EQ(s.at(x1, 11).ch, 0xDA);
  EXPECT_EQ(s.at(x1 + 20, 14).ch, 0xD9);
  EXPECT_EQ(s.text(x1 + 1, 12, 3), "ab ");
  EXPECT_EQ(s.text(x1 + 3, 13, 15), "  Yes      No  ");
  EXPECT_EQ(s.at(x1 + 5, 13).attr, ui.theme.button_on_hot);  // Y, focused
  EXPECT_EQ(s.at(x1 + 4, 13).attr, ui.theme.button_on);
  EXPECT_EQ(s.at(x1 + 14, 13).attr, ui.theme.button_off_hot);  // N
}

TEST_F(BoxTest, ClickOnAButtonPressesIt) {
  term.add(tui::click(1, 1));  // beside the box: nothing
  term.add(tui::click(44, 13));
  EXPECT_EQ(tui::prompt_box(ui, " Q ", {"ab"}, tAction::Finished, tAction::Escaped), tAction::Escaped);
  term.add(tui::click(40, 13));
  EXPECT_EQ(tui::message_box(ui, " M ", {"x"}), tAction::Finished);
}

}  // namespace
