// The category form: its layout and keys, and what Save and Delete do to
// the category list and to the products in the category.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "catalogue/product_file.hpp"
#include "category_fixture.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"
#include "support/child_process.hpp"

namespace {

using cattest_screens::cgy;
using cattest_screens::script;
namespace keys = tui::keys;

// The row and column where `text` first shows on the screen; row 0 when
// it does not.
std::pair<int, int> find(const tui::Screen& s, const std::string& text) {
  for (int y = 1; y <= tui::Screen::kHeight; ++y) {
    const std::size_t x = s.row(y).find(text);
    if (x != std::string::npos) return {y, static_cast<int>(x) + 1};
  }
  return {0, 0};
}

// The screen the box with `text` waited on first.
const tui::Screen* screen_with(const edtest::RecordingTerminal& term, const std::string& text) {
  for (const tui::Screen& s : term.waited_on)
    if (find(s, text).first != 0) return &s;
  return nullptr;
}

class CategoryForm : public testing::Test, public cattest_screens::CategoryScreen {};

TEST_F(CategoryForm, LayoutAndKeysThatDoNothingHere) {
  set_categories({"Books", "Toys"});
  // F2, F4 and F5 do nothing; F1 shows the focused item's topic.
  ASSERT_TRUE(run(script({keys::kEnter, keys::kF2, keys::kF4, keys::kF5, keys::kF1, keys::kEsc, keys::kTab,
                          keys::kF1, keys::kEsc, keys::kEsc, keys::kEsc})));
  const tui::Screen& s = term.waited_on[1];  // the form, before any key
  EXPECT_EQ(s.at(12, 6).ch, 0xC9);  // double box from column 12, row 6
  EXPECT_EQ(s.at(68, 12).ch, 0xBC);
  const std::string title = " Catagory Name ";
  EXPECT_EQ(s.text(12 + (57 - static_cast<int>(title.size())) / 2, 6, static_cast<int>(title.size())), title);
  EXPECT_EQ(s.text(30, 8, 35), "Books" + std::string(30, ' '));
  EXPECT_NE(s.row(8).substr(0, 29).find("Category Name"), std::string::npos);
  EXPECT_EQ(s.text(16, 10, 10), "  Save    ");
  EXPECT_EQ(s.text(36, 10, 8), " Cancel ");
  EXPECT_EQ(s.text(56, 10, 8), " Delete ");
  EXPECT_EQ(s.text(2, 25, 23), "Enter the category name");
  EXPECT_EQ(s.text(2, 1, 26), "F1 Help  F4 Copy  F5 Paste");
  for (std::size_t i = 2; i <= 4; ++i) {  // after F2, F4 and F5
    EXPECT_EQ(term.waited_on[i].text(30, 8, 5), "Books") << i;
    EXPECT_EQ(find(term.waited_on[i], "Clipboard").first, 0) << i;
  }
  // Save has the focus after Tab: the bottom line says what Enter does.
  std::string says = " Save the category name and go back to the list";
  says.resize(80, ' ');
  EXPECT_EQ(term.waited_on[7].row(25), says);
  EXPECT_TRUE(term.ever_showed("CATEGORY NAME"));
  EXPECT_TRUE(term.ever_showed("SAVE, CANCEL AND DELETE A CATEGORY"));
  EXPECT_EQ(st.clip.copied, nullptr);
  EXPECT_EQ(category_file(), cgy({"Books", "Toys"}));
}

TEST_F(CategoryForm, TheRenameQuestionShowsBothNamesCentred) {
  set_products({"books"});
  set_categories({"Books"});
  ASSERT_TRUE(run(script({keys::kEnter, keys::kCtrlY, "Novels for young readers", keys::kF10, keys::alt_key('N'),
                          keys::kEnter, keys::kEsc})));
  const tui::Screen* box = screen_with(term, " There are products in the category; ");
  ASSERT_NE(box, nullptr);
  const auto [y, x] = find(*box, " There are products in the category; ");
  EXPECT_NE(box->row(y - 2).find(" Please Confirm "), std::string::npos);
  EXPECT_EQ(box->text(x, y + 1, 37), " " + std::string(36, ' '));
  EXPECT_EQ(box->text(x, y + 2, 37), " " + std::string(15, ' ') + "Books" + std::string(15, ' ') + " ");
  EXPECT_EQ(box->text(x, y + 4, 36), " Do you want update all of them to; ");
  // (35 - 24) div 2 = 5 blanks before, 6 after.
  EXPECT_EQ(box->text(x, y + 6, 37), " " + std::string(5, ' ') + "Novels for young readers" + std::string(6, ' ') + " ");
  EXPECT_NE(box->row(y + 8).find("  Yes  "), std::string::npos);
  EXPECT_NE(box->row(y + 8).find("  No  "), std::string::npos);
  EXPECT_TRUE(term.ever_showed("Catagory not renamed"));
  EXPECT_EQ(category_file(), cgy({"Books"}));
  EXPECT_EQ(product_categories(), std::vector<std::string>{"books"});
}

TEST_F(CategoryForm, TheDeleteQuestion) {
  set_products({"Toys"});
  set_categories({"TOYS"});
  ASSERT_TRUE(run(script({keys::kEnter, keys::alt_key('D'), keys::kEsc, keys::kEnter, keys::kEsc})));
  const tui::Screen* box = screen_with(term, " There are products in this category! ");
  ASSERT_NE(box, nullptr);
  const auto [y, x] = find(*box, " There are products in this category! ");
  EXPECT_NE(box->row(y - 2).find(" Please Confirm "), std::string::npos);
  EXPECT_EQ(box->text(x, y + 2, 38), " Do you want to delete them now?      ");
  EXPECT_TRUE(term.ever_showed("Catagory not deleted"));
  EXPECT_TRUE(term.ever_showed("Canceled"));
  EXPECT_EQ(category_file(), cgy({"TOYS"}));
  EXPECT_EQ(product_categories(), std::vector<std::string>{"Toys"});
}

// Save on the first entry of Books, Toys, Games, with products in Books
// (three letter cases), Toys, a longer name, and none.
TEST_F(CategoryForm, SaveRenamesAndCarriesTheNameIntoTheProducts) {
  struct Case {
    const char* name;
    int entry;
    std::vector<tui::Event> edit;    // from the form to the end of the question
    bool asked;
    std::vector<std::string> list;   // the file afterwards
    std::vector<std::string> cats;   // the products' categories afterwards
  };
  const std::vector<std::string> cats = {"Books", "Toys", "books", "BOOKS", "Bookshop", ""};
  const std::vector<std::string> list = {"Books", "Toys", "Games"};
  const std::vector<std::string> novels = {"Novels", "Toys", "Novels", "Novels", "Bookshop", ""};
  const Case cases[] = {
      {"used, Yes", 1, script({keys::kCtrlY, "Novels", keys::kF10, keys::alt_key('Y')}), true,
       {"Novels", "Toys", "Games"}, novels},
      {"used, F10 in the box counts as Yes", 1, script({keys::kCtrlY, "Novels", keys::alt_key('S'), keys::kF10}),
       true, {"Novels", "Toys", "Games"}, novels},
      {"used, No", 1, script({keys::kCtrlY, "Novels", keys::kF10, keys::alt_key('N'), keys::kEnter}), true, list,
       cats},
      {"used, Esc answers No", 1, script({keys::kCtrlY, "Novels", keys::kF10, keys::kEsc, keys::kEnter}), true,
       list, cats},
      {"letter case only", 1, script({keys::kCtrlY, "BOOKS", keys::kF10, keys::alt_key('Y')}), true,
       {"BOOKS", "Toys", "Games"}, {"BOOKS", "Toys", "BOOKS", "BOOKS", "Bookshop", ""}},
      {"unused", 3, script({keys::kCtrlY, "Puzzles", keys::kF10}), false, {"Books", "Toys", "Puzzles"}, cats},
      {"unchanged", 1, script({keys::kF10}), false, list, cats},
      {"a duplicate is saved as typed", 3, script({keys::kCtrlY, "toys", keys::kF10}), false,
       {"Books", "Toys", "toys"}, cats},
      {"an empty name is saved as typed", 3, script({keys::kCtrlY, keys::kF10}), false, {"Books", "Toys", ""},
       cats},
      {"used, renamed to empty", 2, script({keys::kCtrlY, keys::kF10, keys::alt_key('Y')}), true,
       {"Books", "", "Games"}, {"Books", "", "books", "BOOKS", "Bookshop", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_products(cats);
    set_categories(list);
    const std::vector<std::string> before = product_records();
    term.waited_on.clear();
    std::vector<tui::Event> events(static_cast<std::size_t>(c.entry - 1), tui::key(keys::kDown));
    events.push_back(tui::key(keys::kEnter));
    events.insert(events.end(), c.edit.begin(), c.edit.end());
    events.push_back(tui::key(keys::kEsc));
    ASSERT_TRUE(run(events));
    EXPECT_EQ(term.ever_showed(" Please Confirm "), c.asked);
    EXPECT_EQ(category_file(), cgy(c.list));
    EXPECT_EQ(st.files.catagories, c.list);
    EXPECT_EQ(product_categories(), c.cats);
    // Only the category field of a renamed product changes.
    const std::vector<std::string> after = product_records();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].substr(0, catalogue::kCatagoryOffset), before[i].substr(0, catalogue::kCatagoryOffset));
      const std::size_t rest = catalogue::kCatagoryOffset + catalogue::kCatagorySize;
      EXPECT_EQ(after[i].substr(rest), before[i].substr(rest));
      if (c.cats[i] == cats[i]) {
        EXPECT_EQ(after[i], before[i]) << i;
      }
    }
  }
}

// Delete on an entry: with products in it, after Yes the products go (the
// rest close up in order) and the name goes; No changes nothing; an unused
// name goes at once.
TEST_F(CategoryForm, DeleteRemovesTheNameAndItsProducts) {
  struct Case {
    const char* name;
    std::string file;  // the category file
    int entry;
    std::vector<tui::Event> answer;
    bool asked;
    std::vector<std::string> list;
    std::vector<std::size_t> kept;  // the products left, by their old positions
  };
  const std::vector<std::string> cats = {"Toys", "Books", "books", "Games", "", "BOOKS", ""};
  const std::string list = cgy({"Books", "Toys", "Games"});
  const Case cases[] = {
      {"adjacent and apart, Yes", list, 1, script({keys::alt_key('Y')}), true, {"Toys", "Games"}, {0, 3, 4, 6}},
      {"F10 in the box counts as Yes", list, 1, script({keys::kF10}), true, {"Toys", "Games"}, {0, 3, 4, 6}},
      {"No", list, 1, script({keys::alt_key('N'), keys::kEnter}), true, {"Books", "Toys", "Games"},
       {0, 1, 2, 3, 4, 5, 6}},
      {"unused", cgy({"Books", "Toys", "Games", "Music"}), 4, {}, false, {"Books", "Toys", "Games"},
       {0, 1, 2, 3, 4, 5, 6}},
      {"the empty entry when products have no category", cgy({"Books", "", "Toys"}), 2,
       script({keys::alt_key('Y')}), true, {"Books", "Toys"}, {0, 1, 2, 3, 5}},
      {"the first product", cgy({"Toys"}), 1, script({keys::alt_key('Y')}), true, {}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_products(cats);
    set_category_file(c.file);
    const std::vector<std::string> before = product_records();
    term.waited_on.clear();
    std::vector<tui::Event> events(static_cast<std::size_t>(c.entry - 1), tui::key(keys::kDown));
    events.push_back(tui::key(keys::kEnter));
    events.push_back(tui::key(keys::alt_key('D')));
    events.insert(events.end(), c.answer.begin(), c.answer.end());
    events.push_back(tui::key(keys::kEsc));
    ASSERT_TRUE(run(events));
    EXPECT_EQ(term.ever_showed(" Please Confirm "), c.asked);
    EXPECT_EQ(category_file(), cgy(c.list));
    EXPECT_EQ(st.files.catagories, c.list);
    std::string expected;
    for (std::size_t k : c.kept) expected += before[k];
    EXPECT_EQ(products(), expected);  // item numbers stay as they were
  }
}

constexpr int kHangUpExit = 129;
extern "C" void hang_up_exit(int) { ::_exit(kHangUpExit); }

// A rename or a delete is one change over the products and the list: a
// kill, a full disk, an I/O error or a hang-up at any step of it leaves
// both files old or both new, once a fresh process has played back what
// was left (a failure, whose rollback may itself fail, leaves both old).
// Renaming a category no product uses is the list's save alone.
TEST_F(CategoryForm, ARenameOrDeleteEndedAtAnyStepLeavesBothFilesOldOrBothNew) {
  struct Case {
    const char* name;
    std::vector<std::string> cats, list;
    std::vector<tui::Event> events;
    bool carried;  // products were asked about
  };
  const std::vector<std::string> cats = {"Books", "Toys", "books", "Games", "BOOKS", "Toys", "Books"};
  const std::vector<std::string> list = {"Books", "Toys", "Games"};
  const Case cases[] = {
      {"rename", cats, list,
       script({keys::kEnter, keys::kCtrlY, "Novels", keys::kF10, keys::alt_key('Y'), keys::kEsc}), true},
      {"delete", cats, list, script({keys::kEnter, keys::alt_key('D'), keys::alt_key('Y'), keys::kEsc}), true},
      // The products already spell it so: only the list changes, still
      // inside the products' change.
      {"rename, letter case the products have", {"Books", "Books"}, {"books"},
       script({keys::kEnter, keys::kCtrlY, "Books", keys::kF10, keys::alt_key('Y'), keys::kEsc}), true},
      {"rename, unused", cats, {"Books", "Toys", "Music"},
       script({keys::kDown, keys::kDown, keys::kEnter, keys::kCtrlY, "Puzzles", keys::kF10, keys::kEsc}), false},
  };
  namespace faults = platform::io_faults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = [&] {
      set_products(c.cats);
      set_categories(c.list);
    };
    // True when the question came up.
    const auto edit = [&] {
      edtest::RecordingTerminal fresh;
      tui::Ui fresh_ui(fresh);
      fresh.add(c.events);
      screens::edit_catagories(st, fresh_ui);
      return fresh.ever_showed(" Please Confirm ");
    };
    // As the next start finds them, in a process of its own.
    const auto recovered = [&] {
      EXPECT_EQ(testsupport::run_in_child([&] { catalogue::open_products(st.files.prodfile).close(); }), 0);
      EXPECT_FALSE(dir.exists("koraven.cat-journal"));
      if (c.carried) {
        EXPECT_FALSE(dir.exists("koraven.cgy.korvtmp"));
      }
      return products() + "|" + category_file();
    };
    start();
    const std::string old_state = products() + "|" + category_file();
    faults::clear();
    ASSERT_EQ(edit(), c.carried);
    const int steps = faults::steps_taken();
    faults::clear();
    const std::string new_state = products() + "|" + category_file();
    ASSERT_NE(new_state, old_state);
    ASSERT_GT(steps, 0);

    bool saw_old = false, saw_new = false;
    for (int n = 0; n < steps; ++n) {
      SCOPED_TRACE("step " + std::to_string(n));
      start();
      const int killed = testsupport::run_in_child([&] {
        faults::crash_after(n);
        edit();
      });
      EXPECT_EQ(killed, faults::kCrashExit);
      std::string now = recovered();
      EXPECT_TRUE(now == old_state || now == new_state) << "a mix after a kill";
      saw_old |= now == old_state;
      saw_new |= now == new_state;

      for (int err : {ENOSPC, EIO}) {
        start();
        faults::fail_step_after(n, err);
        try {
          edit();
          ADD_FAILURE() << "no error from a failing step";
        } catch (const platform::RuntimeError& e) {
          EXPECT_EQ(e.exit_code(), err);
        }
        faults::clear();
        now = recovered();
        if (c.carried) {
          EXPECT_EQ(now, old_state) << "changed by failure " << err;
        } else {
          EXPECT_TRUE(now == old_state || now == new_state) << "a mix after failure " << err;
        }
      }

      start();
      const int hung_up = testsupport::run_in_child([&] {
        ::signal(SIGHUP, hang_up_exit);
        faults::raise_after(n, SIGHUP);
        edit();
      });
      EXPECT_EQ(hung_up, kHangUpExit);
      EXPECT_EQ(recovered(), new_state) << "unfinished after a hang-up";
    }
    // Removing the journal is the last step: a kill at any step before the
    // change counts finds it and puts both files back.
    EXPECT_TRUE(saw_old);
    if (!c.carried) {
      EXPECT_TRUE(saw_new);
    }
  }
}

}  // namespace
