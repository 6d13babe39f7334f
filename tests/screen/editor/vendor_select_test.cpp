/*
 * Checks how the vendor pick list lays out a line, and how Choose_Vendor binds a vendor, either by
 * code or through a pick list driven by scripted keys and clicks. The fixture builds a data root
 * holding the vendors ABC and TOYS and points the editor state's korvdir at it. The recording
 * terminal counts draws and keeps each screen it waited on, so tests can check what was shown as
 * well as the state left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.hpp"
#include "screens/vendor_select.hpp"
#include "tui/keys.hpp"

namespace {

using tui::key;
namespace keys = tui::keys;

// The code is cut or padded to 10 columns and the name to 50. For example, "ABCDEFGH" gets 2
// spaces and "Books" gets 45, making 60 in all. "ELEVENCHARS" loses its last character.
TEST(VendorPickLine, CodeInTenColumnsNameInFifty) {
  struct Case {
    std::string code, name, line;
  };
  const Case cases[] = {
      {"ABCDEFGH", "Books", "ABCDEFGH  Books" + std::string(45, ' ')},
      {"X", std::string(55, 'n'), "X" + std::string(9, ' ') + std::string(50, 'n')},
      {"ELEVENCHARS", "", "ELEVENCHAR" + std::string(50, ' ')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screens::vendor_pick_line(c.code, c.name), c.line) << c.code;
    EXPECT_EQ(screens::vendor_pick_line(c.code, c.name).size(), 60u);
  }
}

class ChooseVendor : public testing::Test {
 protected:
  ChooseVendor() : ui(term) {
    root.add_vendors({{"ABC", "Books"}, {"TOYS", "Toys"}});
    st.korvdir = root.korvdir();
  }
  edtest::DataRoot root;
  edtest::RecordingTerminal term;
  tui::Ui ui;
  editor::EditorState st;
};

TEST_F(ChooseVendor, ByCodeBindsFilesAndLoadsCategories) {
  // The category file holds CRLF-ended lines, and a 40-character line comes back cut to 36.
  root.dir.write("TOYS/koraven.cgy", "Games\r\n" + std::string(40, 'L') + "\r\n");
  // The lower-case code still binds TOYS, so the match ignores case, and no list or message is
  // drawn when it does.
  screens::Choose_Vendor(st, ui, "toys");
  EXPECT_EQ(st.activevendor, "TOYS");
  EXPECT_EQ(st.files.fpath, root.korvdir() + "TOYS/");
  EXPECT_EQ(st.files.prodfile, root.korvdir() + "TOYS/koraven.cat");
  EXPECT_EQ(st.files.catagories, (std::vector<std::string>{"Games", std::string(36, 'L')}));
  EXPECT_EQ(term.draws(), 0);  // no list, no message

  // An unknown code leaves the vendor that is already bound in place.
  screens::Choose_Vendor(st, ui, "nobody");
  EXPECT_EQ(st.activevendor, "TOYS");
}

TEST_F(ChooseVendor, PickListLayoutAndEscKeepsTheActiveVendor) {
  screens::Choose_Vendor(st, ui, "ABC");
  // The file is rewritten after ABC is bound, so "Reloaded" proves that leaving the list with Esc
  // reads the categories again.
  root.dir.write("ABC/koraven.cgy", "Reloaded\r\n");
  term.add({key(keys::kDown), key(keys::kEsc)});
  screens::Choose_Vendor(st, ui, "");
  EXPECT_EQ(st.activevendor, "ABC");
  EXPECT_EQ(st.files.catagories, std::vector<std::string>{"Reloaded"});

  // This is the screen as it stood at the first key wait, before the Down key moved anything.
  const tui::Screen& list = term.waited_on[0];
  EXPECT_EQ(list.at(7, 3).ch, 0xDA);
  EXPECT_EQ(list.at(74, 21).ch, 0xD9);
  EXPECT_NE(list.row(3).find(" Select a Vendor "), std::string::npos);
  EXPECT_EQ(list.text(8, 4, 15), "ABC       Books");
  // The row of the active vendor and the other row carry different attributes when the list first
  // opens.
  EXPECT_EQ(list.at(8, 4).attr, 0x1F);
  EXPECT_EQ(list.text(8, 5, 14), "TOYS      Toys");
  EXPECT_EQ(list.at(8, 5).attr, 0x70);
  EXPECT_EQ(list.text(2, 25, 25), "ENTER select  ESC Abort  ");
}

TEST_F(ChooseVendor, DoubleClickChoosesAndRenumbersTheOldVendorFirst) {
  screens::Choose_Vendor(st, ui, "ABC");
  st.prodchanged = true;
  std::string cat = root.dir.read("ABC/koraven.cat");
  cat[610] = 42;  // item number 42 at position 0
  root.dir.write("ABC/koraven.cat", cat);

  // Column 10 on row 5 falls on the TOYS line of the list.
  term.add({tui::double_click(10, 5)});
  screens::Choose_Vendor(st, ui, "");
  EXPECT_EQ(st.activevendor, "TOYS");
  // The old vendor had unsaved product changes, so its file is renumbered before TOYS is bound,
  // and the first item becomes number 1.
  EXPECT_EQ(root.dir.read("ABC/koraven.cat")[610], 1);
}

}  // namespace
