// Edit Categories: the list, Ins and its limit, and where the list reopens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "category_fixture.hpp"

namespace {

using cattest_screens::cgy;
using cattest_screens::script;
namespace keys = tui::keys;

constexpr int kFirstRow = 4;  // rows 4 to 20 show entries
constexpr int kBodyX = 19;
constexpr int kBodyWidth = 35;
constexpr tui::Attr kBar = 0x1F;
constexpr tui::Attr kLine = 0x70;

std::string pad(std::string text, std::size_t width = kBodyWidth) {
  text.resize(width, ' ');
  return text;
}

std::vector<std::string> numbered(int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back("Category " + std::to_string(i));
  return names;
}

class CategoryList : public testing::Test, public cattest_screens::CategoryScreen {
 protected:
  CategoryList() {
    set_products({"Books", "", "Toys"});
    set_categories({"Books", "Toys", "Games"});
  }
};

TEST_F(CategoryList, WindowNamesAndTheEmptyLastEntry) {
  ASSERT_TRUE(run(script({keys::kEsc})));
  ASSERT_EQ(term.waited_on.size(), 1u);
  const tui::Screen& s = term.waited_on[0];
  EXPECT_NE(s.row(3).find(" Select a Category "), std::string::npos);
  EXPECT_EQ(s.at(18, 3).ch, 0xDA);  // single border, columns 18 to 54, rows 3 to 21
  EXPECT_EQ(s.at(54, 21).ch, 0xD9);
  EXPECT_EQ(s.text(kBodyX, kFirstRow, kBodyWidth), pad("Books"));
  EXPECT_EQ(s.at(kBodyX, kFirstRow).attr, kBar);
  EXPECT_EQ(s.text(kBodyX, kFirstRow + 2, kBodyWidth), pad("Games"));
  EXPECT_EQ(s.at(kBodyX, kFirstRow + 2).attr, kLine);
  EXPECT_EQ(s.text(kBodyX, kFirstRow + 3, kBodyWidth), pad(""));  // the empty entry
  EXPECT_EQ(s.at(kBodyX, kFirstRow + 3).attr, kLine);
  EXPECT_EQ(s.text(2, 25, 37), "ENTER select   INS insert   ESC Abort");
  EXPECT_EQ(st.status, screens::kListLeft);
  EXPECT_EQ(category_file(), cgy({"Books", "Toys", "Games"}));
}

TEST_F(CategoryList, EnterOnTheEmptyEntryShowsTheListAgainAndF1ShowsItsTopic) {
  ASSERT_TRUE(run(script({keys::kEnd, keys::kEnter, keys::kF1, keys::kEsc, keys::kEsc})));
  EXPECT_FALSE(term.ever_showed(" Catagory Name "));
  EXPECT_TRUE(term.ever_showed("SELECT A CATEGORY"));
  EXPECT_EQ(st.lastcatpick, 4);
}

// Ins makes an empty entry before the highlighted one (after the last on the
// empty entry) and opens the form on it. Named and saved, it reaches the
// file at once without a question, though products have an empty
// category; cancelled, it stays in the list and reaches the file with the
// next save.
TEST_F(CategoryList, InsertBeforeTheHighlightedEntryOrAppend) {
  struct Case {
    const char* name;
    std::vector<tui::Event> events;
    std::vector<std::string> list;
    std::string file;
    int lastcatpick;
  };
  const std::string before = cgy({"Books", "Toys", "Games"});
  const Case cases[] = {
      {"Ins on the third, Cancel", script({keys::kDown, keys::kDown, keys::kIns, keys::kEsc, keys::kEsc}),
       {"Books", "Toys", "", "Games"}, before, 3},
      {"Ins on the empty entry, Cancel", script({keys::kEnd, keys::kIns, keys::alt_key('C'), keys::kEsc}),
       {"Books", "Toys", "Games", ""}, before, 4},
      {"Ins on the first, named", script({keys::kIns, "Music", keys::kF10, keys::kEsc}),
       {"Music", "Books", "Toys", "Games"}, cgy({"Music", "Books", "Toys", "Games"}), 1},
      {"Ins on the empty entry, named", script({keys::kEnd, keys::kIns, "Music", keys::alt_key('S'), keys::kEsc}),
       {"Books", "Toys", "Games", "Music"}, cgy({"Books", "Toys", "Games", "Music"}), 4},
      {"Ins, Cancel, then another save writes the empty entry",
       script({keys::kDown, keys::kIns, keys::kEsc, keys::kHome, keys::kEnter, keys::kF10, keys::kEsc}),
       {"Books", "", "Toys", "Games"}, cgy({"Books", "", "Toys", "Games"}), 1},
  };
  const std::string products_before = products();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_categories({"Books", "Toys", "Games"});
    term.waited_on.clear();
    ASSERT_TRUE(run(c.events));
    EXPECT_EQ(st.files.catagories, c.list);
    EXPECT_EQ(category_file(), c.file);
    EXPECT_EQ(st.lastcatpick, c.lastcatpick);
    EXPECT_FALSE(term.ever_showed(" Please Confirm "));
    EXPECT_EQ(products(), products_before);
  }
}

// The list grows to 100 names; at 100, or above when the file was made
// longer elsewhere, Ins leaves the list as it is. A longer list is shown
// whole and a save keeps every name.
TEST_F(CategoryList, InsertStopsAtOneHundredNames) {
  struct Case {
    int names;
    std::vector<tui::Event> events;
    bool inserts;
  };
  const Case cases[] = {
      {99, script({keys::kIns, keys::kEsc, keys::kEsc}), true},
      {100, script({keys::kIns, keys::kEsc}), false},
      {100, script({keys::kEnd, keys::kIns, keys::kEsc}), false},
      {101, script({keys::kDown, keys::kIns, keys::kEsc}), false},
      {130, script({keys::kEnd, keys::kIns, keys::kEsc}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    set_categories(numbered(c.names));
    term.waited_on.clear();
    ASSERT_TRUE(run(c.events));
    EXPECT_EQ(st.files.catagories.size(), static_cast<std::size_t>(c.names + (c.inserts ? 1 : 0)));
    EXPECT_EQ(term.ever_showed(" Catagory Name "), c.inserts);
    EXPECT_EQ(category_file(), cgy(numbered(c.names)));
  }
}

TEST_F(CategoryList, MoreThanOneHundredNamesAreShownAndKept) {
  set_categories(numbered(120));
  ASSERT_TRUE(run(script({keys::kEnd, keys::kUp, keys::kEnter, keys::kCtrlY, "Last one", keys::kF10, keys::kEsc})));
  // The list reopened with entry 120 on its top row.
  const tui::Screen& s = term.waited_on.back();
  EXPECT_EQ(s.text(kBodyX, kFirstRow, kBodyWidth), pad("Last one"));
  EXPECT_EQ(s.at(kBodyX, kFirstRow).attr, kBar);
  std::vector<std::string> expected = numbered(120);
  expected.back() = "Last one";
  EXPECT_EQ(category_file(), cgy(expected));
}

// Deleting moves st.lastcatpick back by one while it is above 1, so the list
// reopens on the entry before the deleted one.
TEST_F(CategoryList, DeletingMovesTheHighlightBackByOne) {
  struct Case {
    int entry;
    int lastcatpick;
  };
  const Case cases[] = {{5, 4}, {2, 1}, {1, 1}, {6, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    set_categories(numbered(6));  // no product uses them: deleted at once
    term.waited_on.clear();
    std::vector<tui::Event> events;
    for (int i = 1; i < c.entry; ++i) events.push_back(tui::key(keys::kDown));
    for (const tui::Event& e : script({keys::kEnter, keys::alt_key('D'), keys::kEsc})) events.push_back(e);
    ASSERT_TRUE(run(events));
    EXPECT_EQ(st.lastcatpick, c.lastcatpick);
    const tui::Screen& s = term.waited_on.back();
    EXPECT_EQ(s.at(kBodyX, kFirstRow + c.lastcatpick - 1).attr, kBar);
    std::vector<std::string> left = numbered(6);
    left.erase(left.begin() + (c.entry - 1));
    EXPECT_EQ(category_file(), cgy(left));
  }
}

TEST_F(CategoryList, ReopensScrolledToTheLastChosenEntry) {
  set_categories(numbered(30));
  // Choose the 20th, cancel its form: it is the top row, highlighted.
  std::vector<tui::Event> events(19, tui::key(keys::kDown));
  for (const tui::Event& e : script({keys::kEnter, keys::kEsc, keys::kEsc})) events.push_back(e);
  ASSERT_TRUE(run(events));
  const tui::Screen& s = term.waited_on.back();
  EXPECT_EQ(s.text(kBodyX, kFirstRow, kBodyWidth), pad("Category 20"));
  EXPECT_EQ(s.at(kBodyX, kFirstRow).attr, kBar);
  EXPECT_EQ(st.lastcatpick, 20);
}

}  // namespace
