// The shipper form against a scripted terminal: layout, help, the weight
// rule, the clipboard, and what Save leaves in a damaged file.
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
using testsupport::shipper;
using tui::Event;
using tui::key;
namespace keys = tui::keys;
// This is the shipper record size, used to slice the file's bytes per record.
constexpr std::size_t kSize = catalogue::kShipperSize;

const Event kTab = key(keys::kTab);
const Event kF10 = key(keys::kF10);

// The stored shipper's fields are `want`'s.
void expect_fields(const catalogue::shippers& stored, const catalogue::shippers& want) {
  // Only the method and the four numbers are compared. The floats allow the small rounding
  // tolerance of EXPECT_FLOAT_EQ.
  EXPECT_EQ(stored.method, want.method);
  EXPECT_FLOAT_EQ(stored.pricea, want.pricea);
  EXPECT_FLOAT_EQ(stored.weighta, want.weighta);
  EXPECT_FLOAT_EQ(stored.priceb, want.priceb);
  EXPECT_FLOAT_EQ(stored.weightb, want.weightb);
}

class ShipperForm : public shippaytest::RecordForm {
 protected:
  ShipperForm() : RecordForm(screens::kShipperScreen, catalogue::open_shippers, "koraven.shp") {
    // Arguments run method, first price, first weight, additional price, additional weight. UPS is
    // 4.5 for 2 pounds and 1.25 per additional 1. FEDX is 9 for 5 and 3 per 2.5.
    v.dir.write("koraven.shp", shipper("UPS", 4.5f, 2, 1.25f, 1).encode() + shipper("FEDX", 9, 5, 3, 2.5f).encode());
  }
};

TEST_F(ShipperForm, LayoutOfTheBoxFieldsUnitsAndButtons) {
  ASSERT_TRUE(edit(0, {key(keys::kEsc)}));
  const tui::Screen& s = term.waited_on.front();
  EXPECT_EQ(s.text(2, 1, 26), "F1 Help  F4 Copy  F5 Paste");
  EXPECT_EQ(s.at(2, 3).ch, 0xC9);  // double border from 2,3 to 78,14
  EXPECT_EQ(s.at(78, 14).ch, 0xBC);
  EXPECT_NE(s.row(3).find(" Shipper Information "), std::string::npos);
  // The background nibble is 0 just past the box's lower right corner, where the shadow falls.
  EXPECT_EQ(s.at(80, 15).attr & 0xF0, 0);  // the shadow below and right
  EXPECT_EQ(s.text(8, 5, 6), "Method");
  EXPECT_EQ(s.text(15, 5, 3), "UPS");
  EXPECT_EQ(s.text(8, 7, 6), "Amount");
  EXPECT_EQ(s.text(24, 7, 13), "for the first");
  EXPECT_EQ(s.text(24, 9, 19), "for each additional");
  for (const auto& [x, y] : {std::pair{48, 7}, std::pair{54, 9}}) {
    EXPECT_EQ(s.text(x, y, 5), "pound") << x;
    // Both unit labels use attribute 0x1F.
    EXPECT_EQ(s.at(x, y).attr, 0x1F) << x;
  }
  EXPECT_EQ(s.text(16, 12, 10), "  Save    ");
  EXPECT_EQ(s.text(36, 12, 8), " Cancel ");
  EXPECT_EQ(s.text(56, 12, 8), " Delete ");
  EXPECT_EQ(prompt_of(s), "Enter shiping method (Will call, UPS, FEDX, UPS RED, etc..)");
}

TEST_F(ShipperForm, F1OnEachFieldAndTheButtonsShowsItsTopic) {
  const char* prompts[] = {"Enter shiping method (Will call, UPS, FEDX, UPS RED, etc..)",
                           "Enter price for the first weight unit",
                           "Enter the weight in pounds of the first weight unit",
                           "Enter price each additional weight unit",
                           "Enter the weight in pounds of the additional weight units", ""};
  // Help topics run from 14 to 19, one per Tab stop.
  for (int field = 0; field < 6; ++field) {  // the fifth Tab reaches Save
    SCOPED_TRACE(field);
    ASSERT_TRUE(edit(0, testsupport::repeat(keys::kTab, field) +
                            std::vector<Event>{key(keys::kF1), key(keys::kEsc), key(keys::kEsc)}));
    EXPECT_TRUE(term.ever_showed(shippaytest::help_title(14 + field)));
    if (field < 5) {
      EXPECT_TRUE(term.ever_showed(prompts[field]));
    }
  }
}

struct WeightCase {
  const char* name;
  float stored_a, stored_b;
  // The Tab order from Method is first price, first weight, additional price, additional weight.
  std::vector<Event> edits;  // from the Method field
  float price_a, weight_a, price_b, weight_b;
};

TEST_F(ShipperForm, SaveStoresAWeightOf0As1) {
  // In "both typed 0", two Tabs reach the first weight and two more the additional weight. Each
  // typed 0 is saved as 1. A stored 0 becomes 1 even when untouched. Prices of 0 are not changed,
  // and 0.0001 is not 0, so it is kept.
  const WeightCase cases[] = {
      {"both typed 0", 2, 3, {kTab, kTab, key('0'), kTab, kTab, key('0')}, 4.5f, 1, 1.25f, 1},
      {"2.5 and 0", 2, 3, std::vector<Event>{kTab, kTab} + tui::type("2.5") + std::vector<Event>{kTab, kTab, key('0')},
       4.5f, 2.5f, 1.25f, 1},
      {"stored 0 and saved untouched", 0, 0, {}, 4.5f, 1, 1.25f, 1},
      {"stored 0, the other typed", 0, 7, std::vector<Event>{kTab, kTab, kTab, kTab} + tui::type("3"), 4.5f, 1,
       1.25f, 3},
      {"prices of 0 stay 0", 2, 3, {kTab, key('0'), kTab, kTab, key('0')}, 0, 2, 0, 3},
      {"a weight too small to show stays", 0.0001f, 3, {}, 4.5f, 0.0001f, 1.25f, 3},
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.name);
    v.dir.write("koraven.shp", shipper("UPS", 4.5f, c.stored_a, 1.25f, c.stored_b).encode());
    ASSERT_TRUE(edit(0, c.edits + std::vector<Event>{kF10}));
    expect_fields(v.shipper_at(0), shipper("UPS", c.price_a, c.weight_a, c.price_b, c.weight_b));
  }
}

TEST_F(ShipperForm, SaveWritesWhatWasTypedAndCancelNothing) {
  const std::string before = v.ship_bytes();
  // Ctrl+Y clears Method before typing. Esc then cancels, so the file must be unchanged.
  ASSERT_TRUE(edit(1, std::vector<Event>{key(keys::kCtrlY)} + tui::type("Will call") + std::vector<Event>{key(keys::kEsc)}));
  EXPECT_EQ(v.ship_bytes(), before);
  ASSERT_TRUE(edit(1, std::vector<Event>{key(keys::kCtrlY)} + tui::type("Will call") + std::vector<Event>{kTab} +
                          tui::type("12.5") + std::vector<Event>{key(keys::alt_key('S'))}));
  // Record 0 stays byte for byte. Record 1 takes the typed name and first price and keeps FEDX's
  // other three numbers.
  EXPECT_EQ(v.ship_bytes().substr(0, kSize), before.substr(0, kSize));
  expect_fields(v.shipper_at(1), shipper("Will call", 12.5f, 5, 3, 2.5f));
}

TEST_F(ShipperForm, CopyAndPasteCarryTheWholeShipper) {
  // F4 on UPS (the box is dismissed with Enter), then F5 on FEDX: nothing is
  // written until Save.
  ASSERT_TRUE(edit(0, {key(keys::kF4), key(keys::kEnter), key(keys::kEsc)}));
  EXPECT_TRUE(term.ever_showed("Copy to clipboard complete."));
  const std::string before = v.ship_bytes();
  // A paste followed by Esc changes only the screen. The method then shows "UPS" padded.
  ASSERT_TRUE(edit(1, {key(keys::kF5), key(keys::kEsc)}));
  EXPECT_EQ(v.ship_bytes(), before);
  EXPECT_EQ(term.waited_on.back().text(15, 5, 4), "UPS ");
  ASSERT_TRUE(edit(1, {key(keys::kF5), kF10}));
  expect_fields(v.shipper_at(1), shipper("UPS", 4.5f, 2, 1.25f, 1));
}

TEST_F(ShipperForm, APositionTheFileNoLongerHoldsOpensNothing) {
  const std::string before = v.ship_bytes();
  // Position 2 is past the two records, so no form is drawn and no key is read.
  ASSERT_TRUE(edit(2, {}));
  EXPECT_TRUE(term.waited_on.empty());
  EXPECT_EQ(v.ship_bytes(), before);
}

}  // namespace
