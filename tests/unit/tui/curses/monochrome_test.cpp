// Without colours, the roles a user must tell apart still look different.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tui/curses/pc_colours.hpp"
#include "tui/theme.hpp"

namespace {

TEST(Monochrome, AttributesReadAsAMonochromeDisplayReadsThem) {
  struct Case {
    std::uint8_t attr;
    tui::MonoLook look;  // reverse, bold, dim, underline
  };
  // By this table, 0x70 and 0x30 read as reverse, 0x0F, 0x1F and 0x4F as bold, 0x01 as underline,
  // 0x08 as dim, and 0x78 as reverse and dim.
  for (const Case& c : {Case{0x07, {false, false, false, false}}, Case{0x70, {true, false, false, false}},
                        Case{0x0F, {false, true, false, false}}, Case{0x01, {false, false, false, true}},
                        Case{0x09, {false, true, false, true}}, Case{0x08, {false, false, true, false}},
                        Case{0x1F, {false, true, false, false}}, Case{0x30, {true, false, false, false}},
                        Case{0x4F, {false, true, false, false}}, Case{0x78, {true, false, true, false}}}) {
    SCOPED_TRACE(static_cast<int>(c.attr));
    EXPECT_EQ(tui::mono_look(c.attr), c.look);
  }
}

TEST(Monochrome, TheThemeKeepsFocusFieldsButtonsAndChosenLinesApart) {
  const tui::Theme t = tui::monochrome_theme();
  const std::vector<std::pair<const char*, std::uint8_t>> roles = {
      {"focused field", t.field_on}, {"other field", t.field_off}, {"button", t.button_off},
      {"focused button", t.button_on}, {"label", t.label_off}};
  // Each of the ten pairs among these five roles must look different without colour.
  for (std::size_t i = 0; i < roles.size(); ++i)
    for (std::size_t j = i + 1; j < roles.size(); ++j)
      EXPECT_NE(tui::mono_look(roles[i].second), tui::mono_look(roles[j].second))
          << roles[i].first << " and " << roles[j].first;
  // Menu highlight, list selection and radio choice must each differ from their unselected look.
  EXPECT_NE(tui::mono_look(t.menu_hi_norm), tui::mono_look(t.menu_lo_norm));
  EXPECT_NE(tui::mono_look(t.list_on), tui::mono_look(t.list_off));
  EXPECT_NE(tui::mono_look(t.radio_on), tui::mono_look(t.radio_off));
  // A hot letter stands out from its item.
  EXPECT_NE(tui::mono_look(t.menu_lo_hot), tui::mono_look(t.menu_lo_norm));
  EXPECT_NE(tui::mono_look(t.button_off_hot), tui::mono_look(t.button_off));
  EXPECT_NE(tui::mono_look(t.button_on_hot), tui::mono_look(t.button_on));
}

}  // namespace
