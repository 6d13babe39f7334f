// The payment-method form against a scripted terminal: layout, help, the
// payment type's start state and its keys, the clear-before-delivery flag,
// and what Save keeps as it was read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/ship_pay_files.hpp"
#include "screens/ship_pay_forms.hpp"
#include "ship_pay_fixture.hpp"
#include "support/events.hpp"
#include "support/records.hpp"
#include "support/screen_run.hpp"
#include "tui/keys.hpp"

namespace {

using testsupport::operator+;
using testsupport::prompt_of;
using testsupport::paymethod;
using tui::Event;
using tui::key;
namespace keys = tui::keys;

// Each script below is built from these single keystroke events.
const Event kTab = key(keys::kTab);
const Event kF10 = key(keys::kF10);
const Event kEsc = key(keys::kEsc);

// The item of the "Payment Type" group marked selected (rows 9 to 11), 0
// when none is.
int selected_item(const tui::Screen& s) {
  // found starts at 0. The first marked row sets it to that item, and a second marked row turns it
  // to -1. Any row showing neither mark returns -2 at once. Two marks or a garbled group therefore
  // fail against every expected value from 0 to 3. For example, unmarked, marked, unmarked gives
  // 2.
  int found = 0;
  for (int item = 1; item <= 3; ++item) {
    // The mark sits three columns wide at column 45, on rows 9, 10 and 11 for items 1 to 3.
    const std::string mark = s.text(45, 8 + item, 3);
    if (mark == "(\x04)") found = found == 0 ? item : -1;
    else if (mark != "( )") return -2;
  }
  return found;
}

class PaymethodForm : public shippaytest::RecordForm {
 protected:
  // Record 0 is Visa with type "CC" and the flag at 1. Record 1 is Check with type "QTX" and the
  // flag at 0. Tests that edit position 1 see Check.
  PaymethodForm() : RecordForm(screens::kPaymethodScreen, catalogue::open_paymethods, "koraven.pay") {
    v.dir.write("koraven.pay", paymethod("Visa", "CC", 1).encode() + paymethod("Check", "QTX", 0).encode());
  }
};

TEST_F(PaymethodForm, LayoutOfTheBoxFieldsGroupAndButtons) {
  // Esc cancels at once, so the first screen the form waited on is its layout as first drawn for
  // Check.
  ASSERT_TRUE(edit(1, {kEsc}));
  const tui::Screen& s = term.waited_on.front();
  EXPECT_EQ(s.text(2, 1, 26), "F1 Help  F4 Copy  F5 Paste");
  EXPECT_EQ(s.at(2, 3).ch, 0xC9);  // double border from 2,3 to 78,17
  EXPECT_EQ(s.at(78, 17).ch, 0xBC);
  EXPECT_NE(s.row(3).find(" Payment Method Information "), std::string::npos);
  EXPECT_EQ(s.text(16, 5, 10), "Pay Method");
  EXPECT_EQ(s.text(27, 5, 5), "Check");
  EXPECT_EQ(s.text(14, 7, 12), "Credit Limit");
  EXPECT_EQ(s.text(18, 9, 8), "Flat Fee");
  EXPECT_EQ(s.text(12, 11, 14), "Percentage Fee");
  EXPECT_EQ(s.text(5, 13, 21), "Clear before delivery");
  EXPECT_EQ(s.text(27, 13, 5), " No  ");
  EXPECT_NE(s.row(8).find("Payment Type"), std::string::npos);
  // The first item is marked because Check's stored type is "QTX".
  EXPECT_EQ(s.text(45, 9, 16), "(\x04) QTX Checking");
  EXPECT_EQ(s.text(45, 10, 15), "( ) Credit Card");
  EXPECT_EQ(s.text(45, 11, 9), "( ) Other");
  EXPECT_EQ(s.text(16, 15, 10), "  Save    ");
  EXPECT_EQ(s.text(36, 15, 8), " Cancel ");
  EXPECT_EQ(s.text(56, 15, 8), " Delete ");
  EXPECT_EQ(prompt_of(s), "Enter method of payment to be displayed to the user");
}

TEST_F(PaymethodForm, F1ShowsTheTopicOfEachFieldAndTheFeesShareOne) {
  struct HelpCase {
    int tabs;
    int topic;
    const char* prompt;
  };
  // tabs counts Tab presses from Pay Method. The group comes after the clear flag, and both fees
  // share topic 24. Save, reached by six Tabs, has no prompt, so its empty string skips the prompt
  // check below.
  const HelpCase cases[] = {
      {0, 21, "Enter method of payment to be displayed to the user"},
      {1, 23, "Enter credit limit for this paymethod or 0 for none"},
      {2, 24, "Enter the fee for this payment type"},
      {3, 24, "Enter the percentage of sale to charge for this payment type"},
      {4, 25, "Do you want the user to be told his payment must clear before delivery"},
      {5, 22, "Select a payment type"},
      {6, 26, ""},  // Save
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.tabs);
    // F1 opens help, the first Esc closes it, and the second Esc cancels the form on record 0.
    ASSERT_TRUE(edit(0, testsupport::repeat(keys::kTab, c.tabs) + std::vector<Event>{key(keys::kF1), kEsc, kEsc}));
    EXPECT_TRUE(term.ever_showed(shippaytest::help_title(c.topic)));
    if (*c.prompt) {
      EXPECT_TRUE(term.ever_showed(c.prompt));
    }
  }
}

// stored goes into the type field, selected is the item expected marked when the form opens, and
// saved is what that field reads after Save.
struct TypeCase {
  const char* stored;
  int selected;  // 0: none
  const char* saved;
};

TEST_F(PaymethodForm, TheTypeStartsFromTheStoredTextInAnyCaseAndSaveStoresItInUpperCase) {
  // Matching ignores case but nothing else, so a trailing space or an extra letter selects no
  // item. An empty type selects Other, and an unmatched type is saved as empty.
  const TypeCase cases[] = {
      {"QTX", 1, "QTX"},  {"qtx", 1, "QTX"}, {"qTx", 1, "QTX"}, {"CC", 2, "CC"},   {"cc", 2, "CC"},
      {"", 3, ""},        {"Visa", 0, ""},   {"QTX ", 0, ""},   {"CCC", 0, ""},    {"\x87" "C", 0, ""},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.stored);
    catalogue::paymethods p = paymethod("Card", c.stored, 0);
    std::string raw = p.encode();
    // Only bytes 70 to 100 may differ after Save, and this planted byte lies among them. When the
    // saved text equals the stored one, the whole file must be unchanged, planted byte included.
    raw[70 + 29] = 'g';  // after the zero: no meaning, kept unless the type changes
    v.dir.write("koraven.pay", raw);
    // F10 saves without any edit, so only the form's reading and rewriting of the type is tested.
    ASSERT_TRUE(edit(0, {kF10}));
    EXPECT_EQ(selected_item(term.waited_on.front()), c.selected);
    const std::string after = v.pay_bytes();
    EXPECT_EQ(v.paymethod_at(0).cardfmt, c.saved);
    // Only the type may change.
    EXPECT_EQ(after.substr(0, 70), raw.substr(0, 70));
    EXPECT_EQ(after.substr(101), raw.substr(101));
    if (std::string(c.stored) == c.saved) {
      EXPECT_EQ(after, raw);
    }
  }
}

// The cases show Alt+O choosing Other, Alt+R Credit Card and Alt+X QTX, each from a different
// field.
TEST_F(PaymethodForm, TypeHotkeysWorkFromAnyField) {
  struct HotCase {
    int tabs;  // where the key is pressed
    int key;
    int selected;
    const char* saved;
  };
  const HotCase cases[] = {
      {0, keys::alt_key('O'), 3, ""},
      {2, keys::alt_key('R'), 2, "CC"},
      {4, keys::alt_key('X'), 1, "QTX"},
      {6, keys::alt_key('O'), 3, ""},  // from the Save button
  };
  for (const HotCase& c : cases) {
    SCOPED_TRACE(c.tabs);
    v.dir.write("koraven.pay", paymethod("Mixed", "QTX", 0).encode() + paymethod("Spare", "CC", 0).encode());
    // For Alt+X the record's type is rewritten to "cc", so choosing QTX is still a change. It is
    // saved upper case as "QTX".
    if (c.key == keys::alt_key('X')) v.dir.write("koraven.pay", paymethod("Mixed", "cc", 0).encode());
    ASSERT_TRUE(edit(0, testsupport::repeat(keys::kTab, c.tabs) + std::vector<Event>{key(c.key), kF10}));
    // The group took the focus and the item.
    const tui::Screen& s = term.waited_on.back();
    EXPECT_EQ(prompt_of(s), "Select a payment type");
    EXPECT_EQ(selected_item(s), c.selected);
    EXPECT_EQ(v.paymethod_at(0).cardfmt, c.saved);
  }
}

// stored is written into the flag's two bytes, and toggled presses space on the field before F10.
struct ClearCase {
  std::int16_t stored;
  bool toggled;  // space on the field
  const char* shown;
  std::int16_t saved;
};

TEST_F(PaymethodForm, ClearBeforeDeliveryIsYesOnlyFor1AndSavedAs0Or1) {
  // Only 1 shows Yes. Any other value shows No and saves as 0, or as 1 when toggled. For example,
  // 2 shows " No  ", space turns it to Yes, and 1 is saved.
  const ClearCase cases[] = {
      {1, false, " Yes ", 1}, {1, true, " Yes ", 0},   {0, false, " No  ", 0}, {0, true, " No  ", 1},
      {2, false, " No  ", 0}, {2, true, " No  ", 1},   {-1, false, " No  ", 0}, {256, false, " No  ", 0},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << (c.toggled ? " toggled" : ""));
    const std::string raw = paymethod("Check", "QTX", c.stored).encode();
    v.dir.write("koraven.pay", raw);
    // Four Tabs pass Pay Method, Credit Limit and both fees, reaching the flag.
    ASSERT_TRUE(edit(0, testsupport::repeat(keys::kTab, 4) +
                            (c.toggled ? std::vector<Event>{key(' ')} : std::vector<Event>{}) +
                            std::vector<Event>{kF10}));
    // The front screen is drawn before any toggle, so it shows how the stored value was read.
    EXPECT_EQ(term.waited_on.front().text(27, 13, 5), c.shown);
    EXPECT_EQ(v.paymethod_at(0).clearbd, c.saved);
    // Nothing else changes.
    const std::string after = v.pay_bytes();
    // Bytes 68 and 69 hold the flag, and every byte around them must come back as written.
    EXPECT_EQ(after.substr(0, 68), raw.substr(0, 68));
    EXPECT_EQ(after.substr(70), raw.substr(70));
  }
}

TEST_F(PaymethodForm, TheStampIsWrittenBackAsReadAndNumbersAsTyped) {
  catalogue::paymethods p = paymethod("Net 30", "", 1);
  // The stamp field is given three bytes. The replace below then overwrites bytes 3 to 6, so all
  // seven stamp bytes must survive Save exactly as read.
  p.version = "W\x02\x15";
  p.creditlimit = 500;
  std::string raw = p.encode();
  raw.replace(3, 4, "abcd");  // the stamp's bytes that are not ours
  v.dir.write("koraven.pay", raw);
  // Credit limit 0, flat fee 1.5, percentage 150: no range, no replacement.
  ASSERT_TRUE(edit(0, std::vector<Event>{kTab, key('0'), kTab} + tui::type("1.5") + std::vector<Event>{kTab} +
                          tui::type("150") + std::vector<Event>{key(keys::alt_key('S'))}));
  const std::string after = v.pay_bytes();
  EXPECT_EQ(after.substr(0, 7), std::string("W\x02\x15" "abcd"));
  const catalogue::paymethods saved = v.paymethod_at(0);
  EXPECT_EQ(saved.paymethod, "Net 30");
  EXPECT_FLOAT_EQ(saved.creditlimit, 0);
  EXPECT_FLOAT_EQ(saved.cardfee, 1.5f);
  EXPECT_FLOAT_EQ(saved.percentage, 150);
  // The flag and the empty type were never visited, so they come back as stored.
  EXPECT_EQ(saved.clearbd, 1);
  EXPECT_EQ(saved.cardfmt, "");
}

TEST_F(PaymethodForm, CopyAndPasteCarryTheTypeButNotTheFlag) {
  // Visa: credit card, clear before delivery. Copied, pasted on Check
  // (QTX, no clearing), saved.
  ASSERT_TRUE(edit(0, {key(keys::kF4), key(keys::kEnter), kEsc}));
  ASSERT_TRUE(edit(1, {key(keys::kF5), kF10}));
  const tui::Screen& s = term.waited_on.back();
  // Pasting marks Credit Card from Visa's "CC". The name field shows "Visa" padded to its width.
  EXPECT_EQ(selected_item(s), 2);
  EXPECT_EQ(s.text(27, 5, 5), "Visa ");
  const catalogue::paymethods saved = v.paymethod_at(1);
  EXPECT_EQ(saved.paymethod, "Visa");
  EXPECT_EQ(saved.cardfmt, "CC");
  // Check's flag of 0 stays, because the paste does not carry the flag.
  EXPECT_EQ(saved.clearbd, 0);
}

TEST_F(PaymethodForm, ATypeNoItemStandsForIsCopiedAsOther) {
  v.dir.write("koraven.pay", paymethod("Odd", "Visa", 0).encode() + paymethod("Check", "QTX", 0).encode());
  ASSERT_TRUE(edit(0, {key(keys::kF4), key(keys::kEnter), kEsc}));
  // "Visa" matches no type item, so the clipboard already holds an empty type, the same as Other.
  EXPECT_EQ(v.st.clip.slot<catalogue::paymethods>().cardfmt, "");
  ASSERT_TRUE(edit(1, {key(keys::kF5), kF10}));
  EXPECT_EQ(selected_item(term.waited_on.back()), 3);
  EXPECT_EQ(v.paymethod_at(1).cardfmt, "");
  EXPECT_EQ(v.paymethod_at(1).paymethod, "Odd");
}

}  // namespace
