// The box, keys and buttons every editing form shares.
#include "widgets/form_box.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "widgets/qv_controls.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using tui::tAction;

TEST(FormBox, DrawsInTheFormColoursAndPutsBackWhatItCovered) {
  tui::ScriptTerminal term;
  tui::Ui ui{term};
  // Filling rows 2 to 24 with a pattern makes both the shadow and the final restore visible.
  ui.screen.fill(1, 2, 80, 24, 176, 0x71);
  const tui::Screen before = ui.screen;
  {
    // The box draws itself on construction and is removed when it goes out of scope at the closing
    // brace.
    widgets::FormBox box(ui, 2, 3, 78, 17, " Payment Method Information ");
    const tui::Screen& s = ui.screen;
    EXPECT_EQ(s.at(2, 3).ch, 0xC9);  // double border
    EXPECT_EQ(s.at(2, 3).attr, 0x1F);
    EXPECT_EQ(s.at(40, 10).attr, 0x1F);
    EXPECT_EQ(s.at(40, 10).ch, ' ');
    // 28 characters centred in the 77 columns from 2.
    EXPECT_EQ(s.text(26, 3, 28), " Payment Method Information ");
    // The title starts at 2 + (77 - 28) / 2 = 26 and takes the title colour 0x1E rather than the
    // border's 0x1F.
    EXPECT_EQ(s.at(26, 3).attr, 0x1E);
    // The shadow lies one column right of x2 = 78 and one row below y2 = 17.
    EXPECT_EQ(s.at(79, 10).attr, 0x08);  // shadow
    EXPECT_EQ(s.at(40, 18).attr, 0x08);
  }
  EXPECT_EQ(ui.screen, before);
}

// A form declared the way the screens declare theirs: keys, two fields,
// three buttons.
struct FormKeysTest : ::testing::Test, testsupport::ScriptedScreen {
  widgets::QVStringIOOBJ first{20, 5, 10};
  widgets::QVStringIOOBJ second{20, 7, 10};
  std::vector<int> help_ids;

  // The ending and the identifier focused at the end (None and the focus
  // when the script ran dry).
  std::pair<tAction, int> run(bool with_help, std::vector<int> codes) {
    // A new form is built for each call around the same two fields, so every case starts with the
    // focus on the first field, id 1.
    tui::FormOBJ form(ui);
    if (with_help) widgets::add_form_keys(form, [this](int id) { help_ids.push_back(id); });
    else widgets::add_form_keys(form);
    first.SetID(1);
    second.SetID(2);
    form.AddItem(first);
    form.AddItem(second);
    // All three buttons share identifier 6, so focus on any button reports 6.
    widgets::add_button(form, 16, 10, "  ~S~ave  ", tAction::Finished, 6);
    widgets::add_button(form, 36, 10, " ~C~ancel ", tAction::Escaped, 6);
    widgets::add_button(form, 56, 10, " ~D~elete ", tAction::Stop1, 6);
    for (int c : codes) term.add(tui::key(c));
    tAction ended = tAction::None;
    // runs_to_end returns when the script runs dry as well as when the form ends; in the first
    // case ended stays None.
    testsupport::runs_to_end([&] { ended = form.go(); });
    return {ended, form.focused_id()};
  }
};

TEST_F(FormKeysTest, EveryFormKeyAndButtonDoesWhatTheFormsRelyOn) {
  struct Case {
    const char* what;
    bool help;
    std::vector<int> codes;
    tAction ended;
    int focus;
    std::vector<int> help_ids;
  };
  // Up from the first field wraps to the last button, and a second Up lands on the middle button,
  // which still reports 6. Tab twice reaches the Save button, and Shift+Tab comes back to field 2.
  // Each Alt key moves the focus to its button and ends the form with that button's action.
  const std::vector<Case> cases = {
      {"F1 asks for the focused field's help", true, {keys::kDown, keys::kF1}, tAction::None, 2, {2}},
      {"F1 on a button", true, {keys::kUp, keys::kF1}, tAction::None, 6, {6}},
      {"no help: F1 is nothing", false, {keys::kF1}, tAction::None, 1, {}},
      {"Up wraps to the last button", true, {keys::kUp, keys::kUp}, tAction::None, 6, {}},
      {"Tab and Shift+Tab", false, {keys::kTab, keys::kTab, keys::kShiftTab}, tAction::None, 2, {}},
      {"F10 saves", false, {keys::kF10}, tAction::Finished, 1, {}},
      {"Esc cancels", true, {keys::kEsc}, tAction::Escaped, 1, {}},
      {"Alt+S from the label", true, {keys::alt_key('S')}, tAction::Finished, 6, {}},
      {"Alt+C from the label", true, {keys::alt_key('C')}, tAction::Escaped, 6, {}},
      {"Alt+D from the label", false, {keys::alt_key('D')}, tAction::Stop1, 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    help_ids.clear();
    auto [ended, focus] = run(c.help, c.codes);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(help_ids, c.help_ids);
  }
}

}  // namespace
