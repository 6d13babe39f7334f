// The product list: its lines, the window, how it ends and where it reopens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/product_file.hpp"
#include "product_fixture.hpp"
#include "screens/product_list.hpp"
#include "support/recording_terminal.hpp"
#include "support/records.hpp"
#include "support/screen_run.hpp"
#include "tui/keys.hpp"

namespace {

using prodtest::Catalogue;
using testsupport::padded;
using testsupport::RecordingTerminal;
using tui::key;
namespace keys = tui::keys;

constexpr int kFirstRow = 4;   // rows 4 to 20 show entries
constexpr int kBodyX = 5;      // the entries' first column
// Attribute of the highlighted bar; kLine is the attribute of every other line.
constexpr tui::Attr kBar = 0x1F;
constexpr tui::Attr kLine = 0x70;

struct LineCase {
  const char* desc;
  float price;
  const char* price_columns;  // columns 63 to 70
};

// A line is 70 characters: the description padded to 62, then the price with two decimals,
// right-aligned in 8 and cut to its first 8 characters when longer, so 123456.78 gives "123456.7"
// and 12.345678 rounds to "   12.35".
TEST(ProductLine, DescriptionIn62ColumnsAndPriceIn8) {
  const std::string sixty(60, 'D');
  const LineCase cases[] = {
      {"Widget", 1234.5f, " 1234.50"},
      {"Cheap", 0.0f, "    0.00"},
      {"Long price", 123456.78f, "123456.7"},  // the first 8 characters
      {"Huge", 1e10f, "10000000"},
      {"Refund", -1.5f, "   -1.50"},
      {"Cents", 12.345678f, "   12.35"},
      {sixty.c_str(), 99999.99f, "99999.99"},
      {"", 7.0f, "    7.00"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.desc);
    const std::string line = screens::product_pick_line(c.desc, c.price);
    ASSERT_EQ(line.size(), 70u);
    EXPECT_EQ(line.substr(0, 62), padded(c.desc, 62));
    EXPECT_EQ(line.substr(62), c.price_columns);
  }
}

class ProductList : public testing::Test {
 protected:
  // Runs the list once over the catalogue; the file stays as it was.
  int pick(const std::vector<tui::Event>& events) {
    term.add(events);
    storage::RecordFile file = catalogue::open_products(cat.st.files.prodfile);
    // Returns the zero-based position the list ended on; the file is opened fresh for each run and
    // closed after it.
    const int position = screens::PickProduct(cat.st, ui, file);
    file.close();
    return position;
  }

  Catalogue cat{testsupport::numbered_products(10)};
  RecordingTerminal term;
  tui::Ui ui{term};
};

TEST_F(ProductList, ShowsOneLinePerRecordThenTheEmptyLine) {
  const std::string before = cat.bytes();
  pick({key(keys::kEsc)});
  ASSERT_EQ(term.waited_on.size(), 1u);
  const tui::Screen& s = term.waited_on[0];
  EXPECT_NE(s.row(3).find(" Select a Product "), std::string::npos);
  EXPECT_EQ(s.at(4, 3).ch, 0xDA);  // single border from column 4
  EXPECT_EQ(s.at(76, 21).ch, 0xD9);
  // 71 columns: the 70-character line and one blank column after it, all under the bar on the
  // first entry.
  EXPECT_EQ(s.text(kBodyX, kFirstRow, 71), padded(padded("Product 1", 62) + "    1.25", 71));
  EXPECT_EQ(s.at(kBodyX, kFirstRow).attr, kBar);
  EXPECT_EQ(s.text(kBodyX, kFirstRow + 9, 70), padded("Product 10", 62) + "   10.25");
  EXPECT_EQ(s.at(kBodyX, kFirstRow + 9).attr, kLine);
  EXPECT_EQ(s.text(kBodyX, kFirstRow + 10, 71), std::string(71, ' '));  // the empty line
  EXPECT_EQ(s.at(kBodyX, kFirstRow + 10).attr, kLine);
  EXPECT_EQ(s.text(2, 25, 37), "ENTER select   INS insert   ESC Abort");
  EXPECT_EQ(cat.bytes(), before);
}

TEST_F(ProductList, APartialRecordAtTheEndIsNoProduct) {
  // Three records and 100 stray bytes; the tail is too short to be a record, so only whole records
  // count and the empty line is position 3.
  cat.dir.write("koraven.cat", testsupport::numbered_products(3) + std::string(100, 'x'));
  // End reaches the empty line, and Ins ends the list there.
  const int position = pick({key(keys::kEnd), key(keys::kIns)});
  EXPECT_EQ(position, 3);  // the empty line follows the third product
  EXPECT_EQ(cat.st.status, screens::kListInsert);
  const tui::Screen& s = term.waited_on.back();
  EXPECT_EQ(s.text(kBodyX, kFirstRow + 2, 9), "Product 3");
  EXPECT_EQ(s.text(kBodyX, kFirstRow + 3, 71), std::string(71, ' '));
  EXPECT_EQ(s.at(kBodyX, kFirstRow + 3).attr, kBar);
  EXPECT_EQ(s.text(kBodyX, kFirstRow + 4, 71), std::string(71, ' '));
}

struct EndCase {
  const char* name;
  std::vector<tui::Event> events;
  int status;
  int position;
  int lastprodpick;
};

TEST_F(ProductList, HowTheListEnds) {
  // In each case lastprodpick is the end position plus one; two presses of 'p' from Product 1 end
  // on Product 3, one line each.
  const EndCase cases[] = {
      {"Enter on the first", {key(keys::kEnter)}, screens::kListChosen, 0, 1},
      {"Enter on the fourth", {key(keys::kDown), key(keys::kDown), key(keys::kDown), key(keys::kEnter)},
       screens::kListChosen, 3, 4},
      {"Ins on the fourth inserts before it",
       {key(keys::kDown), key(keys::kDown), key(keys::kDown), key(keys::kIns)}, screens::kListInsert, 3, 4},
      {"Ins on the empty line appends", {key(keys::kEnd), key(keys::kIns)}, screens::kListInsert, 10, 11},
      {"Enter on the empty line shows the list again",
       {key(keys::kEnd), key(keys::kEnter), key(keys::kUp), key(keys::kEnter)}, screens::kListChosen, 9, 10},
      {"Esc", {key(keys::kDown), key(keys::kEsc)}, screens::kListLeft, 1, 2},
      {"the close icon", {tui::click(7, 3)}, screens::kListLeft, 0, 1},
      {"a double click chooses", {tui::double_click(20, kFirstRow + 5)}, screens::kListChosen, 5, 6},
      {"a single click only moves the bar", {tui::click(20, kFirstRow + 5), key(keys::kEsc)},
       screens::kListLeft, 5, 6},
      {"a typed letter finds the product", {key('p'), key('p'), key(keys::kEnter)}, screens::kListChosen, 2, 3},
      {"the wheel moves nothing past a short list", {tui::wheel(false, 20, 10), key(keys::kEnter)},
       screens::kListChosen, 0, 1},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, as the fixture's state carries over between cases; -1 exposes a run
    // that never set the status.
    cat.st.lastprodpick = 0;
    cat.st.status = -1;
    const int position = pick(c.events);
    EXPECT_EQ(cat.st.status, c.status);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(cat.st.lastprodpick, c.lastprodpick);
    EXPECT_EQ(term.pending(), 0u);
  }
}

TEST_F(ProductList, ReopensAtTheLastChosenEntry) {
  cat.dir.write("koraven.cat", testsupport::numbered_products(30));
  // The window holds 17 rows: a pick up to 17 keeps Product 1 on top with the bar on row kFirstRow
  // + pick - 1, while a larger one scrolls that entry to the top; 31 is the empty line after 30
  // products, and 0 opens as 1.
  struct Case {
    int lastprodpick;
    int top;  // the entry on the top row
    int bar_row;
  } cases[] = {{0, 1, kFirstRow}, {1, 1, kFirstRow}, {17, 1, kFirstRow + 16},
               {18, 18, kFirstRow}, {25, 25, kFirstRow}, {31, 31, kFirstRow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastprodpick);
    cat.st.lastprodpick = c.lastprodpick;
    term.waited_on.clear();
    pick({key(keys::kEsc)});
    const tui::Screen& s = term.waited_on[0];
    const std::string top = c.top == 31 ? std::string(10, ' ') : padded("Product " + std::to_string(c.top), 10);
    EXPECT_EQ(s.text(kBodyX, kFirstRow, 10), top);
    EXPECT_EQ(s.at(kBodyX, c.bar_row).attr, kBar);
    EXPECT_EQ(cat.st.lastprodpick, c.lastprodpick == 0 ? 1 : c.lastprodpick);
  }
}

TEST_F(ProductList, F1ShowsTheListHelpAndTheListGoesOn) {
  // Help opens over the list and Esc closes only the help, so Enter still chooses Product 2.
  pick({key(keys::kDown), key(keys::kF1), key(keys::kEsc), key(keys::kEnter)});
  EXPECT_TRUE(term.ever_showed("SELECT A PRODUCT"));
  EXPECT_EQ(cat.st.status, screens::kListChosen);
  EXPECT_EQ(cat.st.lastprodpick, 2);
}

// Ctrl+E matches within single lines of the notes and the user mods, ignoring case; product two
// splits the word across two lines and does not match.
TEST_F(ProductList, CtrlEFindsProductsByTheirExtendedDescriptionAndUserMods) {
  catalogue::Products two = testsupport::product("Cable", 1.0f, 2);
  // "modem" split over two lines of the description is no match.
  two.notes = {"Ends with mo", "dem at the start", "", "", ""};
  catalogue::Products three = testsupport::product("Coupler", 1.0f, 3);
  three.notes[2] = "Works with any 2400 baud MODEM";
  catalogue::Products four = testsupport::product("Account upgrade", 1.0f, 4);
  four.usermods = "+MODEMUSER";
  cat.dir.write("koraven.cat", testsupport::product("Plain", 1.0f, 1).encode() + two.encode() + three.encode() +
                                   four.encode());
  const std::string before = cat.bytes();
  const tui::Event ctrl_e = key(keys::kCtrlE), f3 = key(keys::kF3);

  std::vector<tui::Event> events = {ctrl_e};
  for (char c : std::string("modem")) events.push_back(key(c));
  events.insert(events.end(), {f3, f3, key(keys::kEsc), key(keys::kEnter)});
  // Typing lands on Coupler, F3 moves to the fourth product, and a second F3 wraps round to
  // Coupler; Esc ends the search and Enter chooses.
  EXPECT_EQ(pick(events), 2);  // the third product, after the fourth and round again
  // Screen 6 follows the fifth letter: the opening screen, then one each for Ctrl+E and the five
  // keys.
  EXPECT_EQ(term.waited_on[6].text(2, 25, 20), "Find in texts: modem");
  EXPECT_EQ(term.waited_on[6].at(kBodyX, kFirstRow + 2).attr, kBar);
  EXPECT_EQ(term.waited_on[7].at(kBodyX, kFirstRow + 3).attr, kBar);
  EXPECT_NE(term.waited_on[0].row(25).find("Ctrl+F Find  Ctrl+E Find in texts"), std::string::npos);

  // Ctrl+F reads only the lines, which do not hold it.
  term.waited_on.clear();
  // Ctrl+F and the same five letters, then two Escs; the descriptions alone hold no "modem".
  events[0] = key(keys::kCtrlF);
  events.resize(6);
  events.insert(events.end(), {key(keys::kEsc), key(keys::kEsc)});
  cat.st.lastprodpick = 0;
  pick(events);
  EXPECT_NE(term.waited_on[6].row(25).find("Not found"), std::string::npos);
  // The bar never moved, so the list ends on the first line.
  EXPECT_EQ(cat.st.lastprodpick, 1);
  EXPECT_EQ(cat.bytes(), before);
}

// At 32767 records, Ins shows the notice instead of ending the list, both on a record and on the
// empty line.
TEST_F(ProductList, InsOnAFullCatalogueSaysSoAndInsertsNothing) {
  const std::string one = testsupport::product("Full", 1.0f, 1).encode();
  std::string full;
  // Reserves the whole size once, so the large file is built without regrowing.
  full.reserve(32767 * one.size());
  for (int i = 0; i < 32767; ++i) full += one;
  cat.dir.write("koraven.cat", full);
  // Each Ins shows the box (Enter closes it) and the list goes on.
  EXPECT_EQ(pick({key(keys::kIns), key(keys::kEnter), key(keys::kEnd), key(keys::kIns), key(keys::kEnter),
                  key(keys::kEsc)}),
            32767);
  EXPECT_EQ(cat.st.status, screens::kListLeft);
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_TRUE(term.ever_showed("This file holds 32767 records,"));
  // One product fewer, and Ins on the empty line appends again.
  cat.dir.write("koraven.cat", full.substr(one.size()));
  // No cursor keys here, so the list opened at position 32766, the empty line of the shorter file.
  EXPECT_EQ(pick({key(keys::kIns)}), 32766);
  EXPECT_EQ(cat.st.status, screens::kListInsert);
}

// With no records, position 0 is the empty line: Enter on it redraws the list, and Ins there ends
// it for an insert at 0.
TEST_F(ProductList, AnEmptyCatalogueShowsOnlyTheEmptyLine) {
  cat.dir.write("koraven.cat", "");
  EXPECT_EQ(pick({key(keys::kEnter), key(keys::kIns)}), 0);
  EXPECT_EQ(cat.st.status, screens::kListInsert);
  EXPECT_EQ(term.waited_on.size(), 2u);  // Enter showed the list again
  EXPECT_EQ(term.waited_on[0].at(kBodyX, kFirstRow).attr, kBar);
  EXPECT_EQ(term.waited_on[0].text(kBodyX, kFirstRow + 1, 71), std::string(71, ' '));
  EXPECT_EQ(cat.st.lastprodpick, 1);
}

}  // namespace
