// The system's field controls inside a form laid out like the payment
// method form: text, fixed-point, yes/no, radio group, buttons.
#include "widgets/qv_controls.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/button.hpp"
#include "tui/form.hpp"
#include "tui/keys.hpp"
#include "tui/message_box.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using widgets::QVBooleanIOOBJ;
using widgets::QVFixedRealIOOBJ;
using widgets::QVIntIOOBJ;
using widgets::QVRadioIOobj;
using widgets::QVStringIOOBJ;
using tui::tAction;

// The marker of the selected radio item as the group draws it; an unselected item shows "( )".
const std::string kOn = std::string("(") + '\x04' + ")";

// Field identifiers do not follow form order. The focus runs through method 1, limit 3, count 4,
// clear 5 and type 2, then the Save button, which reports 0.
struct QvFormTest : ::testing::Test, testsupport::ScriptedScreen {
  QVStringIOOBJ method{27, 5, 35};
  QVFixedRealIOOBJ limit{27, 7, 10, 2};
  QVIntIOOBJ count{27, 9, 4};
  QVBooleanIOOBJ clear{27, 13, " Yes ", " No "};
  QVRadioIOobj type{44, 8, 18, 4, "Payment Type"};
  tui::FormOBJ form{ui};

  void SetUp() override {
    method.SetID(1);
    limit.SetID(3);
    count.SetID(4);
    clear.SetID(5);
    clear.SetLabel("Clear before delivery");
    clear.SetMessage("Clear first?");
    type.SetID(2);
    type.SetMessage("Select a payment type");
    type.AddItem("QT~X~ Checking", keys::alt_key('X'), false);
    type.AddItem("C~r~edit Card", keys::alt_key('R'), true);
    type.AddItem("~O~ther", keys::alt_key('O'), false);
    form.make<tui::ControlKeysIOOBJ>();
    // Up and Down are bound to field movement at form level. That is why Down inside the radio
    // group moves to Save instead of changing the item.
    form.make<tui::HotkeyIOOBJ>(keys::kUp, tAction::PrevField);
    form.make<tui::HotkeyIOOBJ>(keys::kDown, tAction::NextField);
    form.AddItem(method);
    form.AddItem(limit);
    form.AddItem(count);
    form.AddItem(clear);
    form.AddItem(type);
    form.make<tui::Strip3dIOOBJ>(16, 15, "  ~S~ave  ", keys::alt_key('S'), tAction::Finished);
  }

  // Each run starts a fresh go on the same form. Field values carry over between runs, while the
  // focus starts at the first field unless set_start_id chose another.
  tAction run(const std::vector<tui::Event>& events) {
    term.add(events);
    tAction ended = tAction::None;
    testsupport::runs_to_end([&] { ended = form.go(); });
    return ended;
  }
  const tui::Screen& shown() const { return term.last_drawn(); }
};

TEST_F(QvFormTest, EnterMovesOnFromEveryKindOfField) {
  // Four Enters pass method, limit, count and clear, which leaves the focus on the group, id 2.
  run({tui::key(keys::kEnter), tui::key(keys::kEnter), tui::key(keys::kEnter), tui::key(keys::kEnter)});
  EXPECT_EQ(form.focused_id(), 2);
  // Enter on the group moves on and changes nothing.
  run({tui::key(keys::kEnter), tui::key(keys::kEnter), tui::key(keys::kEnter), tui::key(keys::kEnter),
       tui::key(keys::kEnter)});
  EXPECT_EQ(form.focused_id(), 0);  // the Save button
  // Enter on the group left its value at 2, the Credit Card item that was added as selected.
  EXPECT_EQ(type.GetValue(), 2);
}

TEST_F(QvFormTest, YesNoFieldShowsItsTextsAndAnswersToItsKeys) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    bool value;
  };
  // Each case resets the value to yes and starts on this field. Y and N set the value in either
  // case, space flips it, and other keys, Ctrl+Y included, leave it alone.
  const std::vector<Case> cases = {
      {"y keeps yes", {'y'}, true},     {"N says no", {'N'}, false},
      {"space flips", {' '}, false},    {"two spaces", {' ', ' '}, true},
      {"n then Y", {'n', 'Y'}, true},   {"other keys nothing", {'x', keys::kCtrlY}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear.SetValue(true);
    form.set_start_id(5);
    std::vector<tui::Event> events;
    for (int k : c.keys) events.push_back(tui::key(k));
    run(events);
    EXPECT_EQ(clear.GetValue(), c.value);
    // " No " is one character shorter than " Yes ", so the five-column field shows it with a
    // trailing blank.
    EXPECT_EQ(shown().text(27, 13, 5), c.value ? " Yes " : " No  ");
    EXPECT_EQ(shown().at(27, 13).attr, ui.theme.field_on);
    // While the field has focus, its message is shown on the bottom row from column 2.
    EXPECT_EQ(shown().text(2, 25, 12), "Clear first?");
  }
  // Unfocused it is drawn in the normal field colour, right of its label.
  form.set_start_id(1);
  run({});
  EXPECT_EQ(shown().at(31, 13).attr, ui.theme.field_off);
  // The 21-character label ends at column 25, which leaves one blank before the field at 27.
  EXPECT_EQ(shown().text(5, 13, 21), "Clear before delivery");
}

TEST_F(QvFormTest, ClickOnYesNoFirstFocusesThenFlips) {
  clear.SetValue(false);
  run({tui::click(28, 13)});
  EXPECT_EQ(form.focused_id(), 5);
  EXPECT_FALSE(clear.GetValue());
  // The new run starts with the focus on the first field again, so the first click here focuses
  // the field and only the second one flips it.
  run({tui::click(28, 13), tui::click(28, 13)});
  EXPECT_TRUE(clear.GetValue());
  // The form's pause and the field's own pause after its click.
  EXPECT_EQ(term.slept_ms(), 3 * 175 + 100);
}

TEST_F(QvFormTest, RadioItemsAreDrawnWithTheDiamondMarker) {
  run({});
  // Inside the border of a box 18 wide: marker, blank, text of up to 12.
  EXPECT_EQ(shown().text(44, 9, 18), "\xB3( ) QTX Checking\xB3");
  // Items take one row each from row 9, drawn from column 45 just inside the border. The tildes in
  // the item texts mark the hot letter and are not drawn.
  EXPECT_EQ(shown().text(45, 10, 16), kOn + " Credit Card ");
  EXPECT_EQ(shown().text(45, 11, 9), "( ) Other");
  // From column 45 the marker takes three columns and a blank follows, so "Credit" starts at 49
  // and its r at 50 is drawn in the hot colour.
  EXPECT_EQ(shown().at(50, 10).attr, ui.theme.radio_off_hot);  // the r of Credit
  // The title sits on the group's top border, row 8.
  EXPECT_EQ(shown().text(46, 8, 14), " Payment Type ");
}

TEST_F(QvFormTest, ItemHotkeyFromAnotherFieldFocusesTheGroupAndSelects) {
  // Alt+O works while the focus is on the first field: it focuses the group, selects item 3 and
  // moves the marker off Credit Card.
  run({tui::key(keys::alt_key('O'))});
  EXPECT_EQ(form.focused_id(), 2);
  EXPECT_EQ(type.GetValue(), 3);
  EXPECT_EQ(shown().text(45, 10, 3), "( )");
  EXPECT_EQ(shown().text(45, 11, 3), kOn);
  EXPECT_EQ(shown().at(45, 11).attr, ui.theme.radio_on);
  EXPECT_EQ(shown().text(2, 25, 21), "Select a payment type");
}

TEST_F(QvFormTest, RadioClicksAndArrows) {
  struct Case {
    const char* what;
    std::vector<tui::Event> events;
    int value;
    int focus;
  };
  // A single click on an item of an unfocused group both focuses and selects it, unlike the yes/no
  // field. Row 8 is the group's top border, so clicking it after focusing changes nothing.
  const std::vector<Case> cases = {
      {"click on an item of the unfocused group", {tui::click(50, 9)}, 1, 2},
      {"click on the selected item keeps all", {tui::click(50, 10), tui::click(50, 10)}, 2, 2},
      {"click on the group's empty row", {tui::click(50, 10), tui::click(50, 8)}, 2, 2},
      {"Up and Down are form keys", {tui::click(50, 10), tui::key(keys::kDown)}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    type.SetValue(2);
    run(c.events);
    EXPECT_EQ(type.GetValue(), c.value);
    EXPECT_EQ(form.focused_id(), c.focus);
  }
}

TEST_F(QvFormTest, RadioProcessKeyResults) {
  // Select gives the group the focus directly, so ProcessKey can be called without a form; item 2
  // starts selected.
  type.Select(ui, 0, 0, 0);
  EXPECT_EQ(type.ProcessKey(ui, keys::kLeftClick, 50, 10), tAction::Signal);  // already selected
  EXPECT_EQ(type.GetValue(), 2);
  // Row 12 lies below the three item rows.
  EXPECT_EQ(type.ProcessKey(ui, keys::kLeftClick, 60, 12), tAction::Signal);  // bottom border
  EXPECT_EQ(type.ProcessKey(ui, keys::kEnter, 0, 0), tAction::NextField);
  EXPECT_EQ(type.ProcessKey(ui, keys::alt_key('R'), 0, 0), tAction::None);  // already active
  // The lowercase form of the Alt+X hotkey still selects item 1.
  EXPECT_EQ(type.ProcessKey(ui, keys::alt_key('x'), 0, 0), tAction::Signal);
  EXPECT_EQ(type.GetValue(), 1);
  EXPECT_EQ(type.ProcessKey(ui, keys::kUp, 0, 0), tAction::Signal);  // wraps to the last
  EXPECT_EQ(type.GetValue(), 3);
  // A plain letter that is no item's hotkey gives None and leaves the value as it is.
  EXPECT_EQ(type.ProcessKey(ui, 'q', 0, 0), tAction::None);
}

TEST_F(QvFormTest, RadioWithoutSelectionReportsTheLastItem) {
  // A hotkey of 0 leaves the items without hotkeys. With no item marked selected, GetValue reports
  // 2, the last item, and Select makes that item active.
  QVRadioIOobj group(10, 10, 20, 4, "T");
  group.AddItem("a", 0, false);
  group.AddItem("b", 0, false);
  EXPECT_EQ(group.GetValue(), 2);
  group.Select(ui, 0, 0, 0);
  EXPECT_EQ(group.active_item(), 2);
  EXPECT_EQ(group.ProcessKey(ui, 'a', 0, 0), tAction::None);  // no hotkeys at all
}

TEST_F(QvFormTest, CtrlYInEachFieldKind) {
  method.SetValue("Check");
  count.SetValue(42);
  limit.SetValue(9.5);
  // Ctrl+Y is pressed once in each of the first three fields, with an Enter between each to move
  // on.
  run({tui::key(keys::kCtrlY), tui::key(keys::kEnter), tui::key(keys::kCtrlY), tui::key(keys::kEnter),
       tui::key(keys::kCtrlY)});
  EXPECT_EQ(method.GetValue(), "");
  // The fixed-point field keeps its value under Ctrl+Y. The text field empties, and the integer
  // field shows no text and reads as 0.
  EXPECT_DOUBLE_EQ(limit.GetValue(), 9.5);
  EXPECT_EQ(count.text(), "");
  EXPECT_EQ(count.GetValue(), 0);
}

TEST_F(QvFormTest, JumpIfFullMovesOnWhenTheLastCharacterIsTyped) {
  QVStringIOOBJ code(10, 3, 3);
  code.SetRules(tui::AllowNull | tui::JumpIfFull);
  code.Select(ui, 0, 0, 0);
  // The field is 3 wide: the first two letters stay in the field, and the third fills it and
  // returns NextField.
  EXPECT_EQ(code.ProcessKey(ui, 'a', 0, 0), tAction::None);
  EXPECT_EQ(code.ProcessKey(ui, 'b', 0, 0), tAction::None);
  EXPECT_EQ(code.ProcessKey(ui, 'c', 0, 0), tAction::NextField);
  // Once the field is full, a key that adds no character gives None.
  EXPECT_EQ(code.ProcessKey(ui, keys::kLeft, 0, 0), tAction::None);
  // Without the rule a full field stays.
  QVStringIOOBJ plain(10, 5, 1);
  plain.Select(ui, 0, 0, 0);
  EXPECT_EQ(plain.ProcessKey(ui, 'a', 0, 0), tAction::None);
}

TEST_F(QvFormTest, NumberFieldsWithEraseDefault) {
  // With EraseDefault, the first digit typed replaces the shown value instead of adding to it: 100
  // becomes 25 and -1 becomes 7.
  limit.SetRules(tui::EraseDefault);
  limit.SetValue(100);
  count.SetRules(tui::EraseDefault);
  count.SetValue(-1);
  // Enter moves from method to limit, and after "25" another Enter moves on to count.
  run({tui::key(keys::kEnter), tui::key('2'), tui::key('5'), tui::key(keys::kEnter), tui::key('7')});
  EXPECT_DOUBLE_EQ(limit.GetValue(), 25.0);
  EXPECT_EQ(count.GetValue(), 7);
}

}  // namespace

namespace {

// The category check of a record form: a leave hook that shows the red
// error box and keeps the focus while the text is not in the list.
TEST(QvLeaveHook, RefusedFieldShowsTheErrorBoxAndKeepsItsText) {
  tui::ScriptTerminal term;
  tui::Ui ui{term};
  widgets::QVStringIOOBJ category(15, 4, 35);
  widgets::QVStringIOOBJ desc(15, 6, 60);
  category.SetID(2);
  desc.SetID(3);
  tui::FormOBJ form(ui);
  form.make<tui::ControlKeysIOOBJ>();
  form.AddItem(category);
  form.AddItem(desc);
  int boxes = 0;
  // The hook gets the identifier of the field being left, by reference, and setting it to
  // kKeepFocus keeps the focus there. An empty category or "Books" passes, so the box opens only
  // for other text.
  form.set_leave_hook([&](int& id) {
    if (id == 2 && category.GetValue() != "" && category.GetValue() != "Books") {
      id = tui::kKeepFocus;
      ++boxes;
      tui::message_box(ui, " Error! ", {"", " Invalid Category ", ""});
    }
    return tAction::Refresh;
  });
  // Enter tries to leave the category and is refused, and the box takes the next Enter and closes.
  // F10, which would end the form, also goes through the hook and is refused, and Esc closes that
  // box. The last Esc cancels the form without a third box.
  term.add(tui::type("Bokks"));
  term.add(tui::key(keys::kEnter));   // refused: the box shows
  term.add(tui::key(keys::kEnter));   // closes the box
  term.add(tui::key(keys::kF10));     // refused again
  term.add(tui::key(keys::kEsc));     // closes the box
  term.add(tui::key(keys::kEsc));     // cancels the form
  EXPECT_EQ(form.go(), tAction::Escaped);
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(category.GetValue(), "Bokks");
  EXPECT_EQ(term.last_drawn().text(15, 4, 5), "Bokks");

  // With a listed value, Enter leaves the category, x goes into desc, and F10 ends the form with
  // no box.
  category.SetValue("Books");
  term.add(tui::key(keys::kEnter));
  term.add(tui::type("x"));
  term.add(tui::key(keys::kF10));
  EXPECT_EQ(form.go(), tAction::Finished);
  EXPECT_EQ(desc.GetValue(), "x");
  EXPECT_EQ(boxes, 2);
}

}  // namespace
