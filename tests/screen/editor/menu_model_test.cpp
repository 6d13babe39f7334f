/*
 * Checks the menu bar that editor::menu_model builds from the three MenuConditions flags by
 * reading back titles, item texts, command codes and enabled states. The first flag chooses
 * between a four-menu bar that starts with Vendors and a three-menu bar that starts with Products.
 * The other two flags switch single items or whole menus off. enabled_codes reduces one bar entry
 * to the codes a user could still choose, so each test compares a whole menu as one vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command_codes.hpp"
#include "editor/menu_model.hpp"

namespace {

using editor::BarEntry;
using editor::MenuConditions;

// Separators are skipped even when they are marked enabled, so the result holds only choosable
// commands, in menu order.
std::vector<int> enabled_codes(const BarEntry& bar) {
  std::vector<int> codes;
  for (const auto& item : bar.items)
    if (item.enabled && !item.separator()) codes.push_back(item.code);
  return codes;
}

TEST(MenuModel, FullModeBarAndVendorsMenu) {
  const auto bar = editor::menu_model({true, true, true});
  ASSERT_EQ(bar.size(), 4u);
  EXPECT_EQ(bar[0].text, " ~V~endors ");
  EXPECT_EQ(bar[1].text, " ~P~roducts ");
  EXPECT_EQ(bar[2].text, " ~S~hippers ");
  EXPECT_EQ(bar[3].text, " Pay ~M~ethods ");

  const std::vector<std::string> texts = {
      " ~S~elect Vendor   ", " ~N~ew Vendor     ", " ~D~elete Vendor    ",
      " ~E~dit Vendor    ",  "-",                  " ~Q~TX.CTL        ",
      " Q~T~XSEND.CTL      ", "-",                 " ~F~IDO.CTL        ",
      "-",                   " E~x~it      Alt+X   "};
  // Each "-" separator carries code 0, at the same position in this list as in the texts.
  const std::vector<int> codes = {401, 402, 403, 406, 0, 404, 405, 0, 407, 0, 106};
  ASSERT_EQ(bar[0].items.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(bar[0].items[i].text, texts[i]) << "item " << i + 1;
    EXPECT_EQ(bar[0].items[i].code, codes[i]) << "item " << i + 1;
  }
  EXPECT_EQ(bar[1].items.size(), 3u);  // no Exit in the Products menu in full mode
}

TEST(MenuModel, WithoutVendorsOnlyVendorsMenuWorks) {
  // With only the first flag set, the Vendors menu keeps New Vendor, the three control-file items
  // and Exit (106), and drops Select, Delete and Edit Vendor (401, 403, 406).
  const auto bar = editor::menu_model({true, false, false});
  EXPECT_TRUE(bar[0].enabled);
  EXPECT_FALSE(bar[1].enabled);
  EXPECT_FALSE(bar[2].enabled);
  EXPECT_FALSE(bar[3].enabled);
  EXPECT_EQ(enabled_codes(bar[0]), (std::vector<int>{402, 404, 405, 407, 106}));
}

TEST(MenuModel, VendorsExistButNoneActive) {
  // With the third flag false, every Vendors item works, but Products and Pay Methods stay off.
  const auto bar = editor::menu_model({true, true, false});
  EXPECT_EQ(enabled_codes(bar[0]), (std::vector<int>{401, 402, 403, 406, 404, 405, 407, 106}));
  EXPECT_FALSE(bar[1].enabled);
  EXPECT_FALSE(bar[3].enabled);
}

TEST(MenuModel, SingleCatalogueModeHasExitInProducts) {
  const auto bar = editor::menu_model({false, false, false});
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_EQ(bar[0].text, " ~P~roducts ");
  for (const BarEntry& b : bar) EXPECT_TRUE(b.enabled) << b.text;
  ASSERT_EQ(bar[0].items.size(), 5u);
  // In this mode Exit is the fifth Products item and follows a separator, and its code is compared
  // to the named constant rather than a number.
  EXPECT_TRUE(bar[0].items[3].separator());
  EXPECT_EQ(bar[0].items[4].text, " E~x~it      Alt+X   ");
  EXPECT_EQ(bar[0].items[4].code, editor::cmd::Exit);
  EXPECT_EQ(enabled_codes(bar[1]), (std::vector<int>{101, 102}));
  EXPECT_EQ(enabled_codes(bar[2]), (std::vector<int>{301, 302}));
}

}  // namespace
