/*
 * Drives the whole editor through a RecordingTerminal that replays scripted key events, then
 * checks what reached the disk and the recorded screens. DataRoot builds a data root with vendors
 * and their files. run starts the editor with a mode flag, the KORAVEN value and an optional
 * vendor code, and returns the exit code. Every screen the editor waited on for input is kept in
 * term.waited_on, so a test indexes it to inspect one moment of the session. The SingleCatalogue
 * fixture points KORV_DRIVE_C at a temporary directory that holds the help file, for the mode that
 * keeps its data under korvprod.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/commands.hpp"
#include "catalogue/product_file.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "editor/menu_selection.hpp"
#include "editor/product_renumber.hpp"
#include "editor_fixture.hpp"
#include "platform/files.hpp"
#include "platform/text.hpp"
#include "storage/record_file.hpp"
#include "support/records.hpp"
#include "support/screen_run.hpp"
#include "tui/keys.hpp"

namespace {

using edtest::DataRoot;
using edtest::kAltX;
using edtest::run;
using edtest::RecordingTerminal;
using testsupport::text_at;
using tui::key;
namespace keys = tui::keys;

// Writes record i from names[i], so the file's order is the order given.
void write_shippers(const std::string& file, const std::vector<std::string>& names) {
  storage::RecordFile f = storage::RecordFile::create(file, catalogue::kShipperSize);
  for (std::size_t i = 0; i < names.size(); ++i) f.write(i, testsupport::shipper(names[i]).encode());
}

// Only the method field of each record is kept, so a test compares the file's order as a plain
// list of names.
std::vector<std::string> shipper_names(const std::string& file) {
  storage::RecordFile f = storage::RecordFile::open(file, catalogue::kShipperSize);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < f.count(); ++i) names.push_back(catalogue::shippers::decode(f.read(i)).method);
  return names;
}

TEST(EditorMenu, SortShippersRunsAndTheMenuReopensOnIt) {
  DataRoot root;
  root.add_vendors({{"ABC", "Books"}});
  const std::string shipfile = root.korvdir() + "ABC/koraven.shp";
  // The expected order puts "pound" between "FEDX" and "UPS", so the sort ignores case. It also
  // puts "UPS" before "UPS RED".
  write_shippers(shipfile, {"UPS RED", "FEDX", "pound", "UPS"});

  RecordingTerminal term;
  // Enter passes the title screen, Alt+S pulls down Shippers, s picks Sort Shippers, and Alt+X
  // quits from the menu that reopens.
  term.add({key(keys::kEnter), key(keys::alt_key('S')), key('s'), kAltX});
  EXPECT_EQ(run(term, true, root.koraven().c_str(), "ABC"), 0);
  EXPECT_EQ(shipper_names(shipfile), (std::vector<std::string>{"FEDX", "pound", "UPS", "UPS RED"}));

  // The menu after the command: Shippers pulled down, Sort Shippers highlighted.
  const tui::Screen& again = term.waited_on.back();
  // text_at gives the column and row of the text's first character, with row 0 meaning not found.
  const auto [x, y] = text_at(again, " Sort Shippers ");
  ASSERT_NE(y, 0) << testsupport::screen_text(again);
  EXPECT_EQ(again.at(x, y).attr, 0x20);
  // x+1 is the S, one column after the leading space, and it is drawn with a different attribute
  // from the rest of the item.
  EXPECT_EQ(again.at(x + 1, y).attr, 0x24);  // its hot letter
  EXPECT_FALSE(term.ever_showed("Sorting.."));  // the Wait window is gone again
}

TEST(EditorMenu, F1ShowsTheHelpIndexWhoseTopicsOpenAndWhichSearches) {
  DataRoot root;
  root.add_vendors({{"ABC", "Books"}});
  RecordingTerminal term;
  term.add({key(keys::kEnter), key(keys::kF1), key(keys::kCtrlF)});
  term.add(tui::type("menu bar"));
  term.add({key(keys::kEnter), key(keys::kEnter), key(keys::kEsc), key(keys::kEsc), kAltX});
  EXPECT_EQ(run(term, true, root.koraven().c_str(), "ABC"), 0);
  // Sixteen key events are scripted and one wait comes before each, so waited_on[i] is the screen
  // just before event i. Index 1 is the menu before F1, 2 is the index before Ctrl+F, 11 follows
  // the eight typed letters, 13 is the topic before the first Esc, and 14 and 15 come after each
  // Esc.
  ASSERT_EQ(term.waited_on.size(), 16u);

  const tui::Screen& menu = term.waited_on[1];
  EXPECT_EQ(menu.row(25).substr(0, 21), " F1-Help  Alt+X-Quit ");
  const tui::Screen& index = term.waited_on[2];
  const auto [x, y] = text_at(index, "  1  PRODUCT INFORMATION");
  ASSERT_NE(y, 0) << testsupport::screen_text(index);
  EXPECT_NE(text_at(index, " Help Index ").second, 0);
  EXPECT_NE(index.row(25).find("ENTER read   ESC Back   Ctrl+F Find"), std::string::npos);

  const tui::Screen& found = term.waited_on[11];  // "menu bar" typed
  const auto [fx, fy] = text_at(found, " 28  THE MENU BAR");
  ASSERT_NE(fy, 0) << testsupport::screen_text(found);
  // The found topic's line is drawn in the list's highlight attribute, which shows the search
  // moved the selection onto it.
  EXPECT_EQ(found.at(fx, fy).attr, 0x1F);
  EXPECT_EQ(found.text(2, 25, 14), "Find: menu bar");

  const tui::Screen& topic = term.waited_on[13];
  EXPECT_EQ(topic.text(58, 1, 5), "[028]");
  EXPECT_NE(topic.row(3).find("THE MENU BAR"), std::string::npos);
  // Back in the index on the same topic, then on the menu bar as it was
  // (the hidden cursor may stand elsewhere).
  const auto [bx, by] = text_at(term.waited_on[14], " 28  THE MENU BAR");
  ASSERT_NE(by, 0) << testsupport::screen_text(term.waited_on[14]);
  EXPECT_EQ(term.waited_on[14].at(bx, by).attr, 0x1F);
  // Every cell is compared, so closing help must restore the menu bar exactly.
  EXPECT_EQ(term.waited_on[15].save_all().cells, menu.save_all().cells);
}

TEST(EditorMenu, EscNeverLeavesTheMenuAndAltF4EndsItFromASubmenu) {
  DataRoot root;
  root.add_vendors({{"ABC", "Books"}});
  RecordingTerminal term;
  // Esc on the bar and Esc in the open Vendors submenu both leave the editor running. Alt+F4
  // inside the Products submenu ends it.
  term.add({key(keys::kEnter), key(keys::kEsc), key(keys::kEsc), key(keys::alt_key('V')),
            key(keys::kEsc), key(keys::kEsc), key(keys::alt_key('P')), key(keys::kAltF4)});
  EXPECT_EQ(run(term, true, root.koraven().c_str(), "ABC"), 0);
  // No key is left over, so the editor consumed the whole script and did not end early.
  EXPECT_EQ(term.pending(), 0u);
  // The last wait still shows the Products submenu, so the run ended while that submenu was open.
  EXPECT_NE(text_at(term.waited_on.back(), " Edit Categories ").second, 0);
}

TEST(EditorMenu, CodesWithoutAScreenAreIgnored) {
  // Exit (106) appears in the menu but has no screen, so command_screen gives null for it, as it
  // does for 0, unknown and negative codes.
  for (int code : {0, 106, 999, -1}) EXPECT_EQ(app::command_screen(code), nullptr) << code;
  for (int code : {102, 202, 302, 401}) EXPECT_NE(app::command_screen(code), nullptr) << code;
  RecordingTerminal term;
  tui::Ui ui(term);
  editor::EditorState st;
  app::run_command(st, ui, 999);
  // Nothing is drawn, so an unknown code does nothing at all.
  EXPECT_EQ(term.draws(), 0);
}

TEST(EditorMenu, EachBuildFollowsTheVendorFile) {
  DataRoot root;
  catalogue::VendorFiles files;
  // Only the vendor file is created, with no vendor added, so this first build has Select Vendor
  // switched off.
  catalogue::create_vendor_file(root.korvdir(), true, files);
  editor::EditorState st;
  st.korvdir = root.korvdir();

  RecordingTerminal term;
  tui::Ui ui(term);
  // s lands on the disabled Select Vendor and chooses nothing. n then chooses New Vendor, whose
  // code MenuSelection returns.
  term.add({key(keys::alt_key('V')), key('s'), key('n')});
  EXPECT_EQ(editor::MenuSelection(st, ui), 402);  // S chose nothing: Select Vendor is off
  const tui::Screen& before = term.waited_on.back();
  const auto [x, y] = text_at(before, " Select Vendor ");
  ASSERT_NE(y, 0);
  EXPECT_EQ(before.at(x + 1, y).attr, 0x78);
  // The state keeps main menu 1, item 2 and the pulled-down flag, and the next call reopens the
  // menu there.
  EXPECT_EQ(st.Lastmain, 1);
  EXPECT_EQ(st.Lastsub, 2);
  EXPECT_TRUE(st.menudown);

  // New Vendor made one: the next build offers Select Vendor, not Products.
  root.add_vendors({{"ABC", "Books"}});
  // Up moves from New Vendor to the now enabled Select Vendor. Alt+P does nothing because Products
  // still has no active vendor, and Enter returns 401.
  term.add({key(keys::kUp), key(keys::alt_key('P')), key(keys::kEnter)});
  EXPECT_EQ(editor::MenuSelection(st, ui), 401);
  EXPECT_EQ(st.Lastsub, 1);
  // Three events give three waits, so this is the reopened menu before Up.
  const tui::Screen& after = term.waited_on[term.waited_on.size() - 3];
  EXPECT_NE(after.at(x + 1, y).attr, 0x78);
}

class SingleCatalogue : public testing::Test {
 protected:
  // The help file lets start-up pass its help check. KORV_DRIVE_C makes the single-catalogue root
  // resolve inside the temporary directory.
  void SetUp() override {
    drive.write("korvprod/korv_ed.hlp", DataRoot::help_file());
    setenv("KORV_DRIVE_C", drive.path().c_str(), 1);
  }
  // Clearing the variable keeps later tests from seeing it.
  void TearDown() override { unsetenv("KORV_DRIVE_C"); }
  testsupport::TempDir drive;
};

TEST_F(SingleCatalogue, FreshRootMakesItsVendorAndExitsFromProducts) {
  RecordingTerminal term;
  // p pulls down Products by its hot letter and x picks its Exit item.
  term.add({key(keys::kEnter), key('p'), key('x')});
  EXPECT_EQ(run(term, false, nullptr), 0);  // KORAVEN unset is fine here

  const std::string vnd = drive.read("korvprod/koraven.vnd");
  // Two records of 119 bytes. The second holds the catalogue vendor that start-up made on the
  // fresh root.
  ASSERT_EQ(vnd.size(), 2 * 119u);
  const catalogue::vendors v = catalogue::vendors::decode(vnd.substr(119));
  EXPECT_EQ(v.code(), "Products");
  EXPECT_EQ(v.vendor_name, "Products");
  for (const char* f : {"koraven.cat", "koraven.shp", "koraven.pay", "koraven.cgy", "vendname.msg"})
    EXPECT_TRUE(drive.exists(std::string("korvprod/products/") + f)) << f;

  // The title shows P R O D U C T where the full mode shows K O R A V E N.
  EXPECT_EQ(term.waited_on[0].text(34, 5, 14), "P R O D U C T ");
  const tui::Screen& menu = term.waited_on[2];
  // Row 1 is the bar: Products is on it, before Shippers, and no Vendors menu or vendor text
  // appears anywhere.
  EXPECT_EQ(text_at(menu, " Products ").second, 1);
  EXPECT_LT(text_at(menu, " Products ").first, text_at(menu, " Shippers ").first);
  EXPECT_EQ(text_at(menu, " Vendors ").second, 0);
  EXPECT_EQ(text_at(menu, "Vendor").second, 0);
  EXPECT_NE(text_at(menu, " Exit      Alt+X ").second, 0) << testsupport::screen_text(menu);
}

TEST_F(SingleCatalogue, ForeignVendorFileGetsTheCatalogueVendor) {
  // A vendor file of full mode, holding another vendor only.
  const std::string korvdir = drive.path() + "/korvprod/";
  catalogue::VendorFiles files;
  catalogue::create_vendor_file(korvdir, true, files);
  catalogue::vendors other;
  other.vendor_name = "Books";
  other.set_code("ABC", 3);
  catalogue::append_vendor(korvdir, other);

  RecordingTerminal term;
  term.add({key(keys::kEnter), key(keys::alt_key('S')), key('s'), kAltX});
  EXPECT_EQ(run(term, false, nullptr), 0);
  // Books stays first and the catalogue vendor follows it. Its code is compared after upcasing, so
  // case does not matter.
  const auto vendors = catalogue::read_vendors(korvdir);
  ASSERT_EQ(vendors.size(), 2u);
  EXPECT_EQ(platform::upcase(vendors[1].code), "PRODUCTS");
  // The sort worked on the catalogue's own shipper file.
  EXPECT_EQ(shipper_names(korvdir + "products/koraven.shp"), (std::vector<std::string>{"New Shipper"}));
}

TEST(ProductRenumber, OnlyAfterAChangeAndOnlyWhileTheFileExists) {
  DataRoot root;
  root.add_vendors({{"ABC", "Books"}});
  editor::EditorState st;
  st.korvdir = root.korvdir();
  catalogue::bind_vendor_files(st.files, root.korvdir() + "ABC/");
  {
    storage::RecordFile f = storage::RecordFile::open(st.files.prodfile, catalogue::kProductSize);
    // Item numbers 7 and 9 are appended after the existing products, so the numbers no longer
    // follow the positions.
    for (std::int16_t n : {std::int16_t{7}, std::int16_t{9}}) f.write(f.count(), catalogue::new_product(n).encode());
  }
  const std::string before = root.dir.read("ABC/koraven.cat");
  // prodchanged is still false, so the file must come back byte for byte.
  editor::renumber_changed_products(st);
  EXPECT_EQ(root.dir.read("ABC/koraven.cat"), before);

  st.prodchanged = true;
  editor::renumber_changed_products(st);
  storage::RecordFile f = storage::RecordFile::open(st.files.prodfile, catalogue::kProductSize);
  // After a change, itemnr equals position plus one: 1, 2, and so on.
  for (std::size_t i = 0; i < f.count(); ++i)
    EXPECT_EQ(catalogue::Products::decode(f.read(i)).itemnr, static_cast<std::int16_t>(i + 1));

  std::remove(st.files.prodfile.c_str());  // the vendor was deleted meanwhile
  EXPECT_NO_THROW(editor::renumber_changed_products(st));
  EXPECT_FALSE(platform::file_exists(st.files.prodfile));  // not brought back empty
}

}  // namespace
