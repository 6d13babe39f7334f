// The product form against a scripted terminal: layout, focus, the
// category check, and what Save, Cancel and Delete leave in the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/product_file.hpp"
#include "platform/io_faults.hpp"
#include "platform/text.hpp"
#include "platform/runtime_error.hpp"
#include "product_fixture.hpp"
#include "screens/product_form.hpp"
#include "screens/product_list.hpp"
#include "support/events.hpp"
#include "support/record_form_run.hpp"
#include "support/records.hpp"
#include "support/screen_run.hpp"
#include "tui/keys.hpp"

namespace {

using prodtest::Catalogue;
using testsupport::operator+;
using testsupport::prompt_of;
using testsupport::RecordingTerminal;
using testsupport::repeat;
using tui::Event;
using tui::key;
namespace keys = tui::keys;
// Bytes in one record: record n of the file starts at n * kSize, so the slice from 2 * kSize to 3
// * kSize is the product at position 2.
constexpr std::size_t kSize = catalogue::kProductSize;

const Event kTab = key(keys::kTab);
const Event kEsc = key(keys::kEsc);
const Event kEnter = key(keys::kEnter);

// A product with every field filled, a stock of 25 and item number 7.
catalogue::Products full_product() {
  // The helper sets the description, the price of 19.95 and item number 7; the stock of 25 is set
  // below and checked after Save and after a paste.
  catalogue::Products p = testsupport::product("Garden hose", 19.95f, 7);
  p.catagory = "Books";
  p.usermods = "MOD A";
  p.cmdline = "RUN.BAT";
  p.dnldline = "C:\\FILES\\HOSE.ZIP";
  p.notes = {"one", "two", "three", "four", "five"};
  p.weight = 2.5f;
  p.tax = 7.25f;
  p.qty = 25;
  p.maxperord = 3;
  return p;
}

// Each test starts from four records, with the full product at position 2, and a list of three
// categories that the Category check and the F2 picker read.
class ProductForm : public testing::Test {
 protected:
  ProductForm() {
    cat.dir.write("koraven.cat", testsupport::numbered_products(2) + full_product().encode() +
                                     testsupport::numbered_products(1));
    cat.st.files.catagories = {"Books", "Tools", "Garden"};
  }

  // Runs the form on the record at position, fed with events; the tests read true as the form
  // having ended, and false as the events running out with it still open.
  bool edit(int position, const std::vector<Event>& events) { return run.edit(position, events); }

  const tui::Screen& first() const { return term.waited_on.front(); }
  const tui::Screen& last() const { return term.waited_on.back(); }

  Catalogue cat;
  testsupport::RecordFormRun run{cat.st, screens::kProductScreen, catalogue::open_products, cat.st.files.prodfile};
  // Declared after run, so run is built first and the reference binds to its terminal; members are
  // built in the order they are declared.
  RecordingTerminal& term = run.term;
};

TEST_F(ProductForm, LayoutLabelsAndFirstPrompt) {
  ASSERT_FALSE(edit(2, {}));
  const tui::Screen& s = last();
  EXPECT_EQ(s.text(2, 1, 26), "F1 Help  F4 Copy  F5 Paste");
  EXPECT_NE(s.row(2).find(" Product Information "), std::string::npos);
  EXPECT_EQ(s.at(2, 2).ch, 0xC9);  // double border from column 2 row 2
  EXPECT_EQ(s.at(78, 24).ch, 0xBC);
  struct Label {
    const char* text;
    int field_x, y;
  } labels[] = {{"Category", 15, 4}, {"Desc", 15, 6}, {"Extended", 15, 8}, {"Description", 15, 9},
                {"User Mods", 15, 14}, {"Execute", 15, 16}, {"Download", 15, 18}, {"Amount", 15, 20},
                {"Weight", 37, 20}, {"Max", 57, 20}, {"Tax", 67, 20}};
  for (const Label& l : labels) {
    SCOPED_TRACE(l.text);
    // Each label ends one column short of its field and is followed by a space: "Category" has 8
    // letters and its field starts at column 15, so the check reads 9 columns from column 6.
    const int len = static_cast<int>(std::string(l.text).size());
    EXPECT_EQ(s.text(l.field_x - 1 - len, l.y, len + 1), std::string(l.text) + " ");
  }
  EXPECT_EQ(s.text(15, 4, 5), "Books");
  EXPECT_EQ(s.text(15, 6, 11), "Garden hose");
  EXPECT_EQ(s.text(15, 12, 4), "five");
  // Price takes 13 columns right-aligned with two decimals, weight 14 with three, Max 4
  // left-aligned, and tax 7 with two.
  EXPECT_EQ(s.text(15, 20, 13), "        19.95");
  EXPECT_EQ(s.text(37, 20, 14), "         2.500");
  EXPECT_EQ(s.text(57, 20, 4), "3   ");
  EXPECT_EQ(s.text(67, 20, 7), "   7.25");
  EXPECT_EQ(s.text(16, 22, 10), "  Save    ");
  EXPECT_EQ(s.text(36, 22, 10), " Cancel   ");
  EXPECT_EQ(s.text(56, 22, 10), " Delete   ");
  EXPECT_EQ(prompt_of(s), "Enter the category of this product or press F2 to select from list");
}

TEST_F(ProductForm, FocusOrderFollowsTabAndWrapsToCategory) {
  const char* prompts[] = {
      "Enter the main product description",
      "Enter a detailed description of your product here (Optional)",
      "Enter a detailed description of your product here (Optional)",
      "Enter a detailed description of your product here (Optional)",
      "Enter a detailed description of your product here (Optional)",
      "Enter a detailed description of your product here (Optional)",
      "Enter user mod info or leave blank for none",
      "Enter command line to execute after this item is purchased",
      "Enter the full path & file name of file to download",
      "Enter price for this item",
      "Enter the weight of this item in pounds",
      "Enter the maximum qty per order or -1 to disable this feature",
      "Enter the tax percentage for this item",
  };
  // 17 Tabs walk a cycle of 17 stops (Category, 13 field prompts and three buttons), so the 18
  // screens are the opening one plus one per Tab, the last back on Category.
  ASSERT_FALSE(edit(2, repeat(keys::kTab, 17)));
  ASSERT_EQ(term.waited_on.size(), 18u);
  for (std::size_t i = 0; i < std::size(prompts); ++i)
    EXPECT_EQ(prompt_of(term.waited_on[i + 1]), prompts[i]) << "after " << i + 1 << " Tabs";
  // Save, Cancel, Delete, then Category again.
  EXPECT_EQ(prompt_of(term.waited_on[17]),
            "Enter the category of this product or press F2 to select from list");
  // Moving focus alone writes nothing.
  EXPECT_EQ(cat.bytes(),
            testsupport::numbered_products(2) + full_product().encode() + testsupport::numbered_products(1));
}

// Each case reopens the form and presses F1 after the given number of Tabs; the topic tag shows
// from column 58 of row 1.
TEST_F(ProductForm, F1ShowsTheFocusedRowsTopic) {
  // The five note lines share topic 4, the tax shares the weight's 7, the
  // buttons have 8; the late fields have 55 to 57.
  struct Case {
    int tabs;
    const char* topic;
  } cases[] = {{0, "[002]"},  {1, "[003]"},  {4, "[004]"},  {7, "[005]"},  {8, "[057]"}, {9, "[056]"},
               {10, "[006]"}, {11, "[007]"}, {12, "[055]"}, {13, "[007]"}, {15, "[008]"}};
  for (const Case& c : cases) {
    ASSERT_FALSE(edit(2, repeat(keys::kTab, c.tabs) + std::vector<Event>{key(keys::kF1)}));
    EXPECT_EQ(last().text(58, 1, 5), c.topic) << c.tabs << " Tabs";
  }
}

// One Tab reaches Desc and six more reach User Mods, past the five note lines; End puts the cursor
// after the text, so the typing appends.
TEST_F(ProductForm, SaveWritesOneRecordBackKeepingItemNumberVersionAndStock) {
  const std::string before = cat.bytes();
  // Description replaced, User Mods typed in lower case, then F10.
  ASSERT_TRUE(edit(2, std::vector<Event>{kTab, key(keys::kEnd)} + tui::type(" set") +
                          repeat(keys::kTab, 6) + std::vector<Event>{key(keys::kEnd)} + tui::type("a12") +
                          std::vector<Event>{key(keys::kF10)}));
  EXPECT_EQ(last().text(15, 14, 9), "MOD AA12 ");  // upper case as it is typed
  const std::string after = cat.bytes();
  ASSERT_EQ(after.size(), before.size());
  // The records before and after position 2 are byte for byte as they were, so Save rewrites only
  // its own record.
  EXPECT_EQ(after.substr(0, 2 * kSize), before.substr(0, 2 * kSize));
  EXPECT_EQ(after.substr(3 * kSize), before.substr(3 * kSize));
  const catalogue::Products p = cat.record(2);
  EXPECT_EQ(p.desc, "Garden hose set");
  EXPECT_EQ(p.usermods, "MOD AA12");
  // These bytes come back unchanged even though the form was saved over the record.
  EXPECT_EQ(after.substr(2 * kSize, 3), before.substr(2 * kSize, 3));           // version
  EXPECT_EQ(after.substr(2 * kSize + 610, 4), before.substr(2 * kSize + 610, 4));  // itemnr, qty
  EXPECT_EQ(p.qty, 25);
  EXPECT_EQ(p.catagory, "Books");
  EXPECT_FLOAT_EQ(p.price, 19.95f);
  EXPECT_TRUE(cat.st.prodchanged);
}

TEST_F(ProductForm, TextsTypedToTheFieldWidthAreStoredCutToTheRecord) {
  // Execute is 60 columns wide; the record keeps 50 characters.
  const std::string typed = "copy " + std::string(50, 'f');
  ASSERT_EQ(typed.size(), 55u);
  // Eight Tabs reach Execute; Ctrl+Y empties it first, so the stored value holds only the 55 typed
  // characters.
  ASSERT_TRUE(edit(2, repeat(keys::kTab, 8) + std::vector<Event>{key(keys::kCtrlY)} + tui::type(typed) +
                          std::vector<Event>{key(keys::kF10)}));
  // Only the first 50 of the 55 characters reach the record, in upper case.
  EXPECT_EQ(cat.record(2).cmdline, platform::upcase(typed.substr(0, 50)));
}

TEST_F(ProductForm, AFailedWriteOnSaveIsTheRunTimeErrorAndTheFileStays) {
  const std::string before = cat.bytes();
  // Arms the I/O fault so the save's write fails; clear() comes before the file is read back, so
  // the read runs without the fault.
  platform::io_faults::fail_step_after(0);
  EXPECT_THROW(edit(2, {kTab, key('x'), key(keys::kF10)}), platform::RuntimeError);
  platform::io_faults::clear();
  EXPECT_EQ(cat.bytes(), before);
}

TEST_F(ProductForm, SaveWithoutEditsWritesTheSameBytes) {
  const std::string before = cat.bytes();
  // The first, the full and the last record; Alt+S ends each run with a save that leaves the bytes
  // as they were.
  for (int position : {0, 2, 3}) {
    ASSERT_TRUE(edit(position, {key(keys::alt_key('S'))}));
    EXPECT_EQ(cat.bytes(), before) << position;
  }
  // Any save sets prodchanged, even one that writes the same bytes.
  EXPECT_TRUE(cat.st.prodchanged);
}

struct EndCase {
  const char* name;
  std::vector<Event> events;
};

TEST_F(ProductForm, CancelAndDeleteLeaveProdchangedAlone) {
  const std::string before = cat.bytes();
  // Fifteen Tabs put focus on Cancel, the second button, and Enter presses it; the 'x' typed
  // before Esc or Alt+C is dropped.
  const EndCase cases[] = {
      {"Esc", {kTab, key('x'), kEsc}},
      {"Alt+C", {kTab, key('x'), key(keys::alt_key('C'))}},
      {"Cancel by Tab and Enter", repeat(keys::kTab, 15) + std::vector<Event>{kEnter}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(edit(2, c.events));
    EXPECT_EQ(cat.bytes(), before);
  }
  ASSERT_TRUE(edit(2, {key(keys::alt_key('D'))}));
  const std::string after = cat.bytes();
  // Deleting position 2 removes its record and moves the one after it down.
  EXPECT_EQ(after, before.substr(0, 2 * kSize) + before.substr(3 * kSize));
  ASSERT_TRUE(edit(2, {key(keys::alt_key('D'))}));  // the last record: only cut
  EXPECT_EQ(cat.bytes(), before.substr(0, 2 * kSize));
  EXPECT_FALSE(cat.st.prodchanged);
}

TEST_F(ProductForm, AnInvalidCategoryKeepsTheFocusWhateverTheWayOut) {
  const std::string before = cat.bytes();
  const std::vector<Event> outs[] = {
      {kTab}, {key(keys::kShiftTab)}, {kEnter}, {key(keys::kUp)}, {key(keys::kDown)}, {key(keys::kF10)},
      {key(keys::alt_key('S'))}, {key(keys::alt_key('C'))}, {key(keys::alt_key('D'))},
      {tui::click(20, 6)}, {tui::click(18, 22)},
  };
  // Every way out of the field is tried; each brings up the box, and the Enter after it closes the
  // box with focus still on Category.
  for (const std::vector<Event>& out : outs) {
    SCOPED_TRACE(out.front().key);
    // Category "Toys" is not in the list; the box is dismissed with Enter.
    const std::vector<Event> script = std::vector<Event>{key(keys::kCtrlY)} + tui::type("Toys") + out +
                                      std::vector<Event>{kEnter};
    // The run ends with the form still open, because focus never left the field.
    ASSERT_FALSE(edit(2, script));
    EXPECT_TRUE(term.ever_showed("Invalid Category"));
    EXPECT_EQ(prompt_of(last()), "Enter the category of this product or press F2 to select from list");
    EXPECT_EQ(last().text(15, 4, 4), "Toys");
    EXPECT_EQ(cat.bytes(), before);
  }
  // Help, the picker and the clipboard keys still work; only Esc ends the
  // form then, and nothing is written.
  // (The clicks above left the button down.)
  ASSERT_FALSE(edit(2, std::vector<Event>{tui::release(1, 1), key(keys::kCtrlY)} + tui::type("Toys") +
                           std::vector<Event>{key(keys::kF1), kEsc, key(keys::kF4), kEnter, key(keys::kF2)}));
  // These texts show that F1, F4 and F2 all ran with "Toys" in the field, and none of them raised
  // the box.
  EXPECT_TRUE(term.ever_showed("The category this product belongs to"));
  EXPECT_TRUE(term.ever_showed("Copy to clipboard complete."));
  EXPECT_TRUE(term.ever_showed(" Select a Category "));
  EXPECT_FALSE(term.ever_showed("Invalid Category"));
  // F10 brings up the box, Enter closes it, and Esc then ends the form with nothing saved.
  ASSERT_TRUE(edit(2, std::vector<Event>{key(keys::kCtrlY)} + tui::type("Toys") +
                          std::vector<Event>{key(keys::kF10), kEnter, kEsc}));
  EXPECT_EQ(cat.bytes(), before);
  EXPECT_FALSE(cat.st.prodchanged);
}

// The check ignores case and lets an empty field pass, and the record keeps the text as typed, not
// upper-cased.
TEST_F(ProductForm, ValidCategoriesLeaveTheFieldFreely) {
  for (const char* name : {"books", "GARDEN", ""}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(edit(2, std::vector<Event>{key(keys::kCtrlY)} + tui::type(name) +
                            std::vector<Event>{kTab, key(keys::kF10)}));
    EXPECT_FALSE(term.ever_showed("Invalid Category"));
    EXPECT_EQ(cat.record(2).catagory, name);
  }
}

// Down then Enter in the picker takes Tools, the second name, and remembers 2 as its one-based
// place.
TEST_F(ProductForm, F2PicksACategoryAndEscInThePickerChangesNothing) {
  ASSERT_TRUE(edit(2, {key(keys::kF2), key(keys::kDown), kEnter, key(keys::kF10)}));
  EXPECT_EQ(cat.record(2).catagory, "Tools");
  EXPECT_EQ(cat.st.lastselpick, 2);
  // The picker reopens on Tools; Esc leaves the field as it is.
  ASSERT_TRUE(edit(2, {key(keys::kF2), kEsc, key(keys::kF10)}));
  EXPECT_TRUE(term.ever_showed(" Select a Category "));
  EXPECT_EQ(cat.record(2).catagory, "Tools");
  // F2 outside the Category field does nothing.
  ASSERT_TRUE(edit(2, {kTab, key(keys::kF2), kEsc}));
  EXPECT_FALSE(term.ever_showed(" Select a Category "));
}

TEST_F(ProductForm, CopyAndPasteCarryEveryFieldUntilSave) {
  const std::string before = cat.bytes();
  // Nothing of this kind on the clipboard yet: F5 refuses.
  ASSERT_TRUE(edit(0, {key(keys::kF5), kEnter, key(keys::kF10)}));
  EXPECT_TRUE(term.ever_showed("Clipboard Error"));
  EXPECT_EQ(cat.bytes(), before);
  // F4 on the full product copies it; Enter closes the notice and Esc leaves without a write.
  ASSERT_TRUE(edit(2, {key(keys::kF4), kEnter, kEsc}));
  ASSERT_TRUE(edit(0, {key(keys::kF5), kEsc}));
  EXPECT_EQ(cat.bytes(), before);  // pasting alone writes nothing
  ASSERT_TRUE(edit(0, {key(keys::kF5), key(keys::kF10)}));
  // Every form field and the stock come across from position 2, while record 0 keeps its own item
  // number.
  const catalogue::Products copied = cat.record(0);
  const catalogue::Products source = full_product();
  EXPECT_EQ(copied.desc, source.desc);
  EXPECT_EQ(copied.usermods, source.usermods);
  EXPECT_EQ(copied.cmdline, source.cmdline);
  EXPECT_EQ(copied.catagory, source.catagory);
  EXPECT_EQ(copied.notes, source.notes);
  EXPECT_EQ(copied.dnldline, source.dnldline);
  EXPECT_FLOAT_EQ(copied.price, source.price);
  EXPECT_FLOAT_EQ(copied.weight, source.weight);
  EXPECT_FLOAT_EQ(copied.tax, source.tax);
  EXPECT_EQ(copied.maxperord, source.maxperord);
  EXPECT_EQ(copied.qty, 25);
  EXPECT_EQ(copied.itemnr, 1);  // not carried
}

// The whole Edit Products loop: list, form, list again.
class EditProducts : public testing::Test {
 protected:
  // Feeds the events and runs the whole loop; the tests read true as the loop having returned
  // before the events ran out.
  bool run(const std::vector<Event>& events) {
    term.add(events);
    return testsupport::runs_to_end([&] { screens::edit_products(cat.st, ui); });
  }

  // Ten numbered products, so positions 0 to 9 hold records and position 10 is the empty line.
  Catalogue cat{testsupport::numbered_products(10)};
  RecordingTerminal term;
  tui::Ui ui{term};
};

TEST_F(EditProducts, InsOpensTheNewProductAndCancelKeepsIt) {
  // Three Downs and Ins open a new product before the fourth; the events end with its form open,
  // so its defaults are on screen.
  ASSERT_FALSE(run(std::vector<Event>{key(keys::kDown), key(keys::kDown), key(keys::kDown), key(keys::kIns)}));
  const tui::Screen& form = term.waited_on.back();
  EXPECT_EQ(form.text(15, 6, 12), "New Product ");
  EXPECT_EQ(form.text(15, 4, 35), std::string(35, ' '));
  EXPECT_EQ(form.text(15, 20, 13), "         0.00");
  EXPECT_EQ(form.text(37, 20, 14), "         0.000");
  EXPECT_EQ(form.text(57, 20, 4), "-1  ");
  EXPECT_EQ(form.text(67, 20, 7), "   0.00");

  // The first run's inserted record is still in the file, so the second Ins at position 3 pushes
  // it to 4, giving 12 records.
  term.waited_on.clear();
  ASSERT_FALSE(run(std::vector<Event>{key(keys::kDown), key(keys::kDown), key(keys::kDown), key(keys::kIns),
                                      kEsc}));
  ASSERT_EQ(cat.count(), 12u);  // two inserts, both kept
  EXPECT_EQ(cat.record(3).desc, "New Product");
  EXPECT_EQ(cat.record(3).itemnr, 3);
  EXPECT_EQ(cat.record(4).desc, "New Product");
  EXPECT_EQ(cat.record(5).desc, "Product 4");
  // The list comes back with the new product highlighted.
  const tui::Screen& list = term.waited_on.back();
  EXPECT_EQ(list.text(5, 7, 12), "New Product ");
  // Row 7 is the fourth list row, and the bar attribute marks it.
  EXPECT_EQ(list.at(5, 7).attr, 0x1F);
  // The inserted item number only comes right by renumbering.
  EXPECT_TRUE(cat.st.prodchanged);
}

TEST_F(EditProducts, DeleteOfTheLastProductCutsOneRecordAndEscLeaves) {
  const std::string before = cat.bytes();
  // End goes to the empty line after Product 10 and Up moves back onto Product 10; Enter opens it,
  // Alt+D deletes it, and the list returns.
  ASSERT_TRUE(run({key(keys::kEnd), key(keys::kUp), kEnter, key(keys::alt_key('D')), kEsc}));
  EXPECT_EQ(cat.bytes(), before.substr(0, 9 * kSize));
  EXPECT_EQ(cat.st.lastprodpick, 10);  // the empty line that followed it
  EXPECT_FALSE(cat.st.prodchanged);
  EXPECT_EQ(cat.st.status, 1);
}

TEST_F(EditProducts, SaveReopensTheListOnTheEditedProduct) {
  cat.dir.write("koraven.cat", testsupport::numbered_products(30));
  // The 25th product lies past the first 17 rows, so the reopened list puts it on the top row, row
  // 4, under the bar.
  ASSERT_FALSE(run(repeat(keys::kDown, 24) + std::vector<Event>{kEnter, kTab, key(keys::kEnd)} +
                   tui::type("x") + std::vector<Event>{key(keys::kF10)}));
  const tui::Screen& list = term.waited_on.back();
  EXPECT_EQ(list.text(5, 4, 11), "Product 25x");
  EXPECT_EQ(list.at(5, 4).attr, 0x1F);
  EXPECT_TRUE(cat.st.prodchanged);
}

}  // namespace
