// The form's key dispatch: hooks first, then hotkeys, clicks, the focused
// field; the leave hook's refusal and redirection; the actions.
#include "tui/form.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/button.hpp"
#include "tui/keys.hpp"
#include "tui/line_edit.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using tui::tAction;

// A small record form: two text fields (ids 1 and 2), Save / Cancel /
// Delete buttons (id 3), and the keys every form of the system registers.
struct FormTest : ::testing::Test, testsupport::ScriptedScreen {
  // Name sits at column 20, row 5, with 10 cells; City is the same two rows lower.
  tui::StringIOOBJ name{20, 5, 10};
  tui::StringIOOBJ city{20, 7, 10};
  tui::FormOBJ form{ui};
  // Hook calls are appended here in order, so tests can compare the exact sequence.
  std::vector<std::string> log;

  void SetUp() override {
    name.SetLabel("Name");
    name.SetMessage("Enter the name");
    name.SetID(1);
    city.SetLabel("City");
    city.SetMessage("Enter the city");
    city.SetID(2);
    // Items are registered in this order: hotkeys, then the two fields, then the buttons. The
    // focus order the tests rely on follows it: Name, City, Save, Cancel, Delete.
    form.make<tui::HotkeyIOOBJ>(keys::kF1, tAction::Help);
    form.make<tui::ControlKeysIOOBJ>();
    form.make<tui::HotkeyIOOBJ>(keys::kUp, tAction::PrevField);
    form.make<tui::HotkeyIOOBJ>(keys::kDown, tAction::NextField);
    form.AddItem(name);
    form.AddItem(city);
    // All three buttons share id 3, so focused_id() == 3 alone cannot tell which button holds the
    // focus.
    form.make<tui::Strip3dIOOBJ>(16, 10, "  ~S~ave  ", keys::alt_key('S'), tAction::Finished).SetID(3);
    form.make<tui::Strip3dIOOBJ>(36, 10, " ~C~ancel ", keys::alt_key('C'), tAction::Escaped).SetID(3);
    form.make<tui::Strip3dIOOBJ>(56, 10, " ~D~elete ", keys::alt_key('D'), tAction::Stop1).SetID(3);
    // The help hook receives the id of the focused item when the F1 hotkey runs Help.
    form.set_help_hook([this](int id) { log.push_back("help " + std::to_string(id)); });
  }

  // Runs the form; returns its ending, or None when the script ran dry.
  tAction run(const std::vector<tui::Event>& events) {
    term.add(events);
    tAction ended = tAction::None;
    // runs_to_end catches the script running out, so ended stays None unless go() returned first.
    testsupport::runs_to_end([&] { ended = form.go(); });
    return ended;
  }
};

TEST_F(FormTest, AFocusedButtonSaysOnThePromptLineWhatEnterDoes) {
  // Row 25 is blanked first so each comparison sees only what the form itself wrote there.
  ui.screen.fill(1, 25, 80, 25, ' ', 0x70);
  tui::FormOBJ f{ui};
  f.make<tui::ControlKeysIOOBJ>();
  f.AddItem(name);
  f.make<tui::Strip3dIOOBJ>(16, 10, "  ~S~ave  ", keys::alt_key('S'), tAction::Finished)
      .SetMessage("Save the record and close the form");
  f.make<tui::Strip3dIOOBJ>(36, 10, " ~C~ancel ", keys::alt_key('C'), tAction::Escaped).SetMessage("Cancel it");
  f.make<tui::Strip3dIOOBJ>(56, 10, " ~D~elete ", keys::alt_key('D'), tAction::Stop1);
  struct Case {
    int tabs;
    std::string prompt;  // columns 1 to 40 of row 25
  };
  const std::vector<Case> cases = {
      {0, " Enter the name"},
      {1, " Save the record and close the form"},
      {2, " Cancel it"},  // Save's longer message is gone
      {3, ""},            // a button without a message leaves the line blank
      {4, " Enter the name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs);
    // Every go() starts again on Name, so n Tabs land on the nth item after it. Four Tabs wrap
    // back to Name.
    for (int i = 0; i < c.tabs; ++i) term.add(tui::key(keys::kTab));
    // go() never ends here: each pass stops only when the queued Tabs run out and the terminal
    // throws.
    EXPECT_THROW(f.go(), tui::ScriptExhausted);
    std::string expected = c.prompt;
    // Padding to 40 columns checks that a shorter message also blanks what a longer one left
    // behind.
    expected.resize(40, ' ');
    EXPECT_EQ(term.last_drawn().text(1, 25, 40), expected);
  }
}

TEST_F(FormTest, EndingsOfKeysAndButtons) {
  struct Case {
    const char* what;
    std::vector<tui::Event> events;
    tAction expected;
  };
  const std::vector<Case> cases = {
      {"F10", {tui::key(keys::kF10)}, tAction::Finished},
      {"Esc", {tui::key(keys::kEsc)}, tAction::Escaped},
      {"Alt+S", {tui::key(keys::alt_key('S'))}, tAction::Finished},
      {"Alt+D", {tui::key(keys::alt_key('D'))}, tAction::Stop1},
      {"click on Cancel", {tui::click(37, 10)}, tAction::Escaped},
      {"Tab to Save only focuses it", {tui::key(keys::kTab), tui::key(keys::kTab)}, tAction::None},
      {"Tab to Save then Enter", {tui::key(keys::kTab), tui::key(keys::kTab), tui::key(keys::kEnter)},
       tAction::Finished},
      {"Shift+Tab wraps to Delete, Enter presses it",
       {tui::key(keys::kShiftTab), tui::key(keys::kEnter)}, tAction::Stop1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tui::ScriptTerminal fresh;
    // Assigning a new terminal empties the queue and counters before each case.
    term = fresh;
    EXPECT_EQ(run(c.events), c.expected);
  }
}

TEST_F(FormTest, FocusMovesAndWrapsThroughFocusableItems) {
  run({tui::key(keys::kDown), tui::key(keys::kDown)});
  EXPECT_EQ(form.focused_id(), 3);  // Save
  term.add(tui::key(keys::kUp));
  term.add(tui::key(keys::kUp));
  term.add(tui::key(keys::kUp));
  // From Name, three Ups wrap to Delete, Cancel and then Save.
  EXPECT_FALSE(testsupport::runs_to_end([&] { form.go(); }));  // Up never ends the form
  // Go starts again on Name; Up wraps to Delete, then Cancel, then Save.
  EXPECT_EQ(form.focused_id(), 3);
  const tui::Screen& s = term.last_drawn();
  // Column 16 of row 10 belongs to Save, so its focus colour tells Save apart from the other id-3
  // buttons.
  EXPECT_EQ(s.at(16, 10).attr, ui.theme.button_on);
}

TEST_F(FormTest, LabelsAndMessagesFollowTheFocus) {
  run({tui::key(keys::kTab)});
  const tui::Screen& s = term.last_drawn();
  // "Name" ends one blank left of column 20.
  EXPECT_EQ(s.text(15, 5, 5), "Name ");
  EXPECT_EQ(s.text(15, 7, 5), "City ");
  // The focused field's message goes to row 25 from column 2 in attribute 0x70.
  EXPECT_EQ(s.text(2, 25, 14), "Enter the city");
  EXPECT_EQ(s.at(2, 25).attr, 0x70);
  // Only the focused field is drawn with field_on; the other keeps field_off.
  EXPECT_EQ(s.at(20, 7).attr, ui.theme.field_on);
  EXPECT_EQ(s.at(20, 5).attr, ui.theme.field_off);
}

TEST_F(FormTest, CharacterHookSeesEveryKeyFirst) {
  // The hook gets the key by reference before any hotkey or field. Setting it to 0 swallows it,
  // Refresh makes the form redraw, and any other ending it returns ends go().
  form.set_char_hook([this](int& key, int&, int&, int& id) {
    log.push_back("hook " + std::to_string(key) + " in " + std::to_string(id));
    if (key == keys::kF4) key = 0;  // swallowed
    if (key == keys::kF5) {
      city.SetValue("PASTED");
      return tAction::Refresh;
    }
    if (key == keys::kF9) return tAction::Stop2;
    return tAction::None;
  });
  auto events = tui::type("ab");
  events.push_back(tui::key(keys::kF4));
  events.push_back(tui::key(keys::kF5));
  events.push_back(tui::key(keys::kF1));
  events.push_back(tui::key(keys::kF9));
  EXPECT_EQ(run(events), tAction::Stop2);
  EXPECT_EQ(name.GetValue(), "ab");
  // F1 appears in the hook's log before "help 1", which shows the hook runs ahead of the Help
  // hotkey. F4 was zeroed and never reached Name, so Name holds only "ab".
  EXPECT_EQ(log, (std::vector<std::string>{"hook 97 in 1", "hook 98 in 1", "hook 318 in 1", "hook 319 in 1",
                                           "hook 315 in 1", "help 1", "hook 323 in 1"}));
  // After the Refresh, City is redrawn with the value the hook stored.
  EXPECT_EQ(term.last_drawn().text(20, 7, 6), "PASTED");
}

TEST_F(FormTest, CharacterHookCanMoveTheFocusByIdentifier) {
  form.set_char_hook([](int& key, int&, int&, int& id) {
    // Writing an id back through the reference moves the focus to the item with that id, so the
    // next key goes to City.
    if (key == keys::kF2) id = 2;
    return tAction::None;
  });
  run({tui::key(keys::kF2), tui::key('x')});
  EXPECT_EQ(form.focused_id(), 2);
  EXPECT_EQ(city.GetValue(), "x");
  EXPECT_EQ(name.GetValue(), "");
}

// A leave hook that refuses an empty name, as the category check does.
struct LeaveHookTest : FormTest {
  // This counts how often the hook refused a leave, so a case can check it ran exactly once.
  int refusals = 0;
  void SetUp() override {
    FormTest::SetUp();
    form.set_leave_hook([this](int& id) {
      log.push_back("leave " + std::to_string(id));
      if (id == 1 && name.GetValue() == "bad") {
        // kKeepFocus written to the id refuses the move, and the form stays on the field.
        id = tui::kKeepFocus;
        ++refusals;
      }
      return tAction::Refresh;
    });
  }
};

TEST_F(LeaveHookTest, RefusalKeepsTheFocusWhateverTriesToLeave) {
  struct Case {
    const char* what;
    tui::Event event;
  };
  const std::vector<Case> cases = {
      {"Tab", tui::key(keys::kTab)},           {"Shift+Tab", tui::key(keys::kShiftTab)},
      {"Down", tui::key(keys::kDown)},
      {"F10", tui::key(keys::kF10)},           {"Alt+S", tui::key(keys::alt_key('S'))},
      {"click on City", tui::click(22, 7)},    {"click on Save", tui::click(18, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    refusals = 0;
    auto events = tui::type("bad");
    events.push_back(c.event);
    // None means go() never returned: even F10 and Alt+S were stopped, because they also leave the
    // field.
    EXPECT_EQ(run(events), tAction::None);
    EXPECT_EQ(form.focused_id(), 1);
    EXPECT_EQ(refusals, 1);
    // Name is emptied so the next case again types "bad" into an empty field.
    name.SetValue("");
  }
}

TEST_F(LeaveHookTest, EscEndsTheFormWithoutLeavingAndF1StaysPut) {
  auto events = tui::type("bad");
  events.push_back(tui::key(keys::kF1));
  events.push_back(tui::key(keys::kEsc));
  EXPECT_EQ(run(events), tAction::Escaped);
  // Only "help 1" is logged: neither F1 nor Esc asked the leave hook.
  EXPECT_EQ(log, (std::vector<std::string>{"help 1"}));
}

TEST_F(LeaveHookTest, AcceptedLeaveRunsSuspendThenHookThenMoves) {
  auto events = tui::type("good");
  events.push_back(tui::key(keys::kTab));
  events.push_back(tui::key(keys::kF10));
  EXPECT_EQ(run(events), tAction::Finished);
  // The second entry shows F10 also runs the leave hook, for City, before the form finishes.
  EXPECT_EQ(log, (std::vector<std::string>{"leave 1", "leave 2"}));
}

TEST_F(FormTest, LeaveHookCanRedirectOrEndTheForm) {
  form.set_leave_hook([](int& id) {
    // Redirecting from Name to id 3 focuses Save, the first item with that id in focus order.
    if (id == 1) id = 3;  // from Name straight to the buttons
    // Returning an ending from the leave hook ends go() with it, here only when City is left.
    return id == 2 ? tAction::Stop9 : tAction::None;
  });
  run({tui::key(keys::kTab)});
  EXPECT_EQ(form.focused_id(), 3);
  EXPECT_EQ(term.last_drawn().at(16, 10).attr, ui.theme.button_on);

  // Go starts again on Name: Shift+Tab is sent to Save by the hook, the
  // next Shift+Tab goes back to City, and leaving City ends the form.
  term.add(tui::key(keys::kShiftTab));
  term.add(tui::key(keys::kShiftTab));
  term.add(tui::key(keys::kTab));
  EXPECT_EQ(form.go(), tAction::Stop9);
}

TEST_F(FormTest, ClickMovesTheFocusAndPauses) {
  // Column 25 of row 7 lies inside City (columns 20 to 29), so the click focuses City and the 'z'
  // goes there.
  run({tui::click(25, 7), tui::key('z')});
  EXPECT_EQ(form.focused_id(), 2);
  EXPECT_EQ(city.GetValue(), "z");
  EXPECT_EQ(term.slept_ms(), tui::FormOBJ::kClickPauseMs);
  // A click beside every item does nothing, and does not pause.
  run({tui::click(70, 20)});
  // Go restarted on Name and the click missed every item, so the focus stays on id 1.
  EXPECT_EQ(form.focused_id(), 1);
  // slept_ms() still equals one pause, so this click added no sleep.
  EXPECT_EQ(term.slept_ms(), tui::FormOBJ::kClickPauseMs);
}

}  // namespace
