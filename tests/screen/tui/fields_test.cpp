// The toolkit's fields on their own: editing, limits, number layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/fixed_real_field.hpp"
#include "tui/int_field.hpp"
#include "tui/keys.hpp"
#include "tui/line_edit.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;

struct FieldTest : ::testing::Test, testsupport::ScriptedScreen {
  template <class Field>
  void press(Field& f, const std::vector<int>& codes) {
    for (int c : codes) f.ProcessKey(ui, c, 0, 0);
  }
  template <class Field>
  void type(Field& f, const std::string& text) {
    for (char c : text) f.ProcessKey(ui, static_cast<unsigned char>(c), 0, 0);
  }
};

// Select starts the field in insert mode with a half-block cursor, and Ins switches it to overtype
// with an underline cursor.
TEST_F(FieldTest, TextEditingKeys) {
  tui::StringIOOBJ f(10, 3, 8);
  f.Select(ui, 0, 0, 0);
  EXPECT_EQ(ui.screen.cursor_shape(), tui::CursorShape::HalfBlock);
  type(f, "abcd");
  // Trace: after "abcd" the cursor is at 4, two Lefts bring it to 2, and Backspace deletes the 'b'
  // before it, leaving the cursor at 1.
  press(f, {keys::kLeft, keys::kLeft, keys::kBackspace});  // ab|cd -> a|cd
  EXPECT_EQ(f.GetValue(), "acd");
  press(f, {keys::kIns});
  EXPECT_EQ(ui.screen.cursor_shape(), tui::CursorShape::Underline);
  // In overtype mode, typing from cursor 1 replaces 'c' and 'd' rather than shifting them right.
  type(f, "XY");  // overtype
  EXPECT_EQ(f.GetValue(), "aXY");
  press(f, {keys::kHome, keys::kDel});
  EXPECT_EQ(f.GetValue(), "XY");
  press(f, {keys::kEnd});
  EXPECT_EQ(f.cursor(), 2);
  // The screen cursor sits at the field's column 10 plus the cursor index 2.
  EXPECT_EQ(ui.screen.cursor_x(), 12);
  // Ctrl+Y clears the whole value wherever the cursor is.
  press(f, {keys::kCtrlY});
  EXPECT_EQ(f.GetValue(), "");
}

TEST_F(FieldTest, FullFieldRefusesWithABeepAndUpperCaseIsForced) {
  tui::StringIOOBJ f(10, 3, 4);
  f.set_upper_case(true);
  f.Select(ui, 0, 0, 0);
  // Letters are upper-cased as they arrive. Only the fifth character, 'c', finds the field full:
  // it is dropped with one beep.
  type(f, "a1b2c");
  EXPECT_EQ(f.GetValue(), "A1B2");
  EXPECT_EQ(term.beeps().size(), 1u);
  // The cursor past the last character rests on the last cell.
  EXPECT_EQ(ui.screen.cursor_x(), 13);
  EXPECT_EQ(ui.screen.text(10, 3, 4), "A1B2");
}

TEST_F(FieldTest, LongerTextScrollsInANarrowField) {
  // A fourth argument of 20 lets the text grow beyond the 5 cells shown.
  tui::StringIOOBJ f(10, 3, 5, 20);
  f.Select(ui, 0, 0, 0);
  type(f, "abcdefgh");
  // After eight characters the cursor index is 8. The view starts at character 4 so the cursor
  // lands on the last cell: 10 + (8 - 4) = 14.
  EXPECT_EQ(ui.screen.text(10, 3, 5), "efgh ");
  EXPECT_EQ(ui.screen.cursor_x(), 14);
  press(f, {keys::kHome});
  EXPECT_EQ(ui.screen.text(10, 3, 5), "abcde");
  // Suspend leaves the view where the last key put it, not reset to the end.
  f.Suspend(ui);
  EXPECT_EQ(ui.screen.text(10, 3, 5), "abcde");
}

TEST_F(FieldTest, EraseDefaultReplacesTheShownValueOnTheFirstCharacter) {
  tui::StringIOOBJ f(10, 3, 10);
  // With EraseDefault the preset value is replaced only when a character is the first key after
  // Select.
  f.SetRules(tui::AllowNull | tui::EraseDefault);
  f.SetValue("old");
  f.Select(ui, 0, 0, 0);
  type(f, "new");
  EXPECT_EQ(f.GetValue(), "new");
  // A cursor key first: the value stays and typing inserts.
  f.Select(ui, 0, 0, 0);
  press(f, {keys::kEnd});
  type(f, "!");
  EXPECT_EQ(f.GetValue(), "new!");
}

TEST_F(FieldTest, IntegerAcceptsDigitsAndALeadingSignWithin16Bits) {
  struct Case {
    const char* typed;
    const char* shown;
    long value;
    std::size_t beeps;
  };
  // Each case gives the keys typed, the text left in the field, its value and how many beeps the
  // refusals caused. For example, "32768" keeps "3276" because the last digit would pass 32767,
  // and a lone "-" reads as 0.
  const std::vector<Case> cases = {
      {"123", "123", 123, 0},      {"-1", "-1", -1, 0},        {"1-2", "12", 12, 1},
      {"12a", "12", 12, 1},        {"32767", "32767", 32767, 0}, {"32768", "3276", 3276, 1},
      {"-32768", "-32768", -32768, 0}, {"-32769", "-3276", -3276, 1}, {"-", "-", 0, 0},
      {"+5", "+5", 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new terminal and Ui per case keep beep counts from piling up across cases.
    tui::ScriptTerminal t;
    tui::Ui u{t};
    tui::IntIOOBJ f(10, 3, 6);
    f.Select(u, 0, 0, 0);
    for (char ch : std::string(c.typed)) f.ProcessKey(u, static_cast<unsigned char>(ch), 0, 0);
    EXPECT_EQ(f.text(), c.shown);
    EXPECT_EQ(f.GetValue(), c.value);
    EXPECT_EQ(t.beeps().size(), c.beeps);
  }
}

TEST_F(FieldTest, IntegerRefusesADeletionThatWouldOverflow) {
  tui::IntIOOBJ f(10, 3, 6);
  f.SetValue(-32768);
  f.Select(ui, 0, 0, 0);
  // Deleting the leading '-' of -32768 would leave 32768, beyond the 16-bit range, so the key is
  // refused with a beep.
  press(f, {keys::kHome, keys::kDel});
  EXPECT_EQ(f.GetValue(), -32768);
  EXPECT_EQ(term.beeps().size(), 1u);
  // SetValue clamps an out-of-range value to the limit instead of keeping it.
  f.SetValue(99999);
  EXPECT_EQ(f.GetValue(), 32767);
}

TEST_F(FieldTest, IntegerWiderThanItsFieldKeepsEveryDigit) {
  tui::IntIOOBJ f(10, 3, 5);
  // -10000 needs six characters in a five-cell field; the value is kept whole and only the view is
  // cut.
  f.SetValue(-10000);
  EXPECT_EQ(f.GetValue(), -10000);
  f.Select(ui, 0, 0, 0);
  EXPECT_EQ(ui.screen.text(10, 3, 5), "-1000");
  press(f, {keys::kEnd});
  // At End the cursor is at index 6, so the view shows characters 2 to 5 and the blank cell the
  // cursor occupies.
  EXPECT_EQ(ui.screen.text(10, 3, 5), "0000 ");  // scrolled to the cursor past the end
  type(f, "1");                                   // no room to lengthen it
  EXPECT_EQ(f.GetValue(), -10000);
  EXPECT_EQ(term.beeps().size(), 1u);
  // Backspace removes the final 0, so -10000 becomes -1000, which is in range.
  press(f, {keys::kBackspace});
  EXPECT_EQ(f.GetValue(), -1000);
}

TEST_F(FieldTest, FixedRealLayoutAndEditing) {
  tui::FixedRealIOOBJ f(10, 3, 10, 2);
  // Width is 10 whole columns + 1 for the point + 2 decimals = 13.
  EXPECT_EQ(f.width(), 13);
  f.SetValue(12.5);
  EXPECT_EQ(f.shown(), "        12.50");
  f.Select(ui, 0, 0, 0);
  // Cells 10 to 19 hold the whole part, so the cursor starts where the next whole digit is typed.
  EXPECT_EQ(ui.screen.cursor_x(), 19);  // the last whole column
  // '3' extends the whole part 12 to 123, '.' switches to the decimals, and "07" fills them.
  type(f, "3.07");
  EXPECT_EQ(f.shown(), "       123.07");
  EXPECT_DOUBLE_EQ(f.GetValue(), 123.07);
  type(f, "-");
  EXPECT_DOUBLE_EQ(f.GetValue(), -123.07);
  // '+' makes the value positive again, so the layout below has no minus.
  type(f, "+");
  press(f, {keys::kBackspace, keys::kBackspace, keys::kBackspace, keys::kBackspace});
  // Two decimals cleared, back to the whole part, one digit removed.
  EXPECT_EQ(f.shown(), "        12.00");
}

TEST_F(FieldTest, FixedRealEraseDefaultAndLimits) {
  // Four whole columns, a point and two decimals give a seven-cell field.
  tui::FixedRealIOOBJ f(10, 3, 4, 2);
  f.SetRules(tui::EraseDefault);
  f.SetValue(55.25);
  f.Select(ui, 0, 0, 0);
  // EraseDefault drops 55.25 at the first digit, so only the 7 remains.
  type(f, "7");
  EXPECT_EQ(f.shown(), "   7.00");
  type(f, "8901");  // four whole columns: the fifth digit is refused
  EXPECT_EQ(f.shown(), "7890.00");
  EXPECT_EQ(term.beeps().size(), 1u);
  // The third 9 after the point is the refused key, raising the beep count to 2.
  type(f, ".999");  // two decimals
  EXPECT_EQ(f.shown(), "7890.99");
  EXPECT_EQ(term.beeps().size(), 2u);
  f.SetValue(123456.0);  // too large: kept whole, its whole part shown
  EXPECT_EQ(f.shown(), " 123456");
  EXPECT_DOUBLE_EQ(f.GetValue(), 123456.0);
  f.Select(ui, 0, 0, 0);
  press(f, {keys::kLeft, keys::kRight});  // moving is no edit
  EXPECT_DOUBLE_EQ(f.GetValue(), 123456.0);
  press(f, {keys::kBackspace});  // an edit starts from the largest that fits
  EXPECT_EQ(f.shown(), "9999.99");
  f.SetValue(123456.0);
  f.Select(ui, 0, 0, 0);
  // '.' as the first key erases the oversize value, so the edit starts from 0 and '5' becomes the
  // first decimal.
  type(f, ".5");
  EXPECT_EQ(f.shown(), "   0.50");
  tui::FixedRealIOOBJ whole_only(10, 5, 4, 0);
  // With no decimals -12.6 is rounded to the nearest whole, -13, in a four-cell field.
  whole_only.SetValue(-12.6);
  EXPECT_EQ(whole_only.shown(), " -13");
}

TEST_F(FieldTest, FixedRealSignTakesAWholeColumnAndNeverWidensTheField) {
  struct Case {
    int whole, dp;
    const char* typed;
    const char* shown;
    std::size_t beeps;
  };
  // For example, with two whole columns "5-" fits a sign before the single digit, but "12-" finds
  // both columns taken and beeps. With one whole column no sign is ever accepted.
  const std::vector<Case> cases = {
      {2, 2, "5-", "-5.00", 0},  {2, 2, "-5", "-5.00", 0}, {2, 2, "12-", "12.00", 1},
      {1, 2, "-", "0.00", 1},    {1, 0, "-7", "7", 1},     {3, 1, "-99", "-99.0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    tui::FixedRealIOOBJ f(10, 3, c.whole, c.dp);
    f.Select(u, 0, 0, 0);
    for (char ch : std::string(c.typed)) f.ProcessKey(u, static_cast<unsigned char>(ch), 0, 0);
    EXPECT_EQ(f.shown(), c.shown);
    // Whatever was typed, the shown text keeps exactly the field's width.
    EXPECT_EQ(static_cast<int>(f.shown().size()), f.width());
    EXPECT_EQ(t.beeps().size(), c.beeps);
  }
  // A negative value in one whole column shows the nearest it can: 0.
  tui::FixedRealIOOBJ one(10, 3, 1, 2);
  one.SetValue(-0.5);
  EXPECT_EQ(one.shown(), "0.00");
}

}  // namespace
