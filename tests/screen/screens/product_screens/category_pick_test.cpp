// The category picker behind F2: what it returns and where it reopens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "product_fixture.hpp"
#include "screens/category_pick.hpp"
#include "support/recording_terminal.hpp"
#include "tui/keys.hpp"

namespace {

using tui::key;
namespace keys = tui::keys;

// Names from "Category 1" to "Category n", so a one-based pick of k lands on "Category k"; an n of
// 0 gives the empty list.
std::vector<std::string> names(int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back("Category " + std::to_string(i));
  return out;
}

struct Case {
  const char* name;
  int count;
  // The one-based entry the picker opens on; 0 opens on the first, as the first case shows by
  // ending at 1.
  int lastselpick;
  std::vector<tui::Event> events;
  std::string chosen;
  int lastselpick_after;
};

TEST(CategoryPicker, ReturnsTheChosenNameOrNothing) {
  const Case cases[] = {
      {"Enter on the first", 3, 0, {key(keys::kEnter)}, "Category 1", 1},
      {"Down and Enter", 3, 0, {key(keys::kDown), key(keys::kEnter)}, "Category 2", 2},
      {"reopens where it was left", 30, 20, {key(keys::kEnter)}, "Category 20", 20},
      {"Esc chooses nothing but is remembered", 3, 0, {key(keys::kDown), key(keys::kEsc)}, "", 2},
      {"the close icon", 3, 2, {tui::click(21, 3)}, "", 2},
      {"a double click chooses", 3, 0, {tui::double_click(25, 6)}, "Category 3", 3},
      {"Ins is no key here", 3, 0, {key(keys::kIns), key(keys::kEnter)}, "Category 1", 1},
      {"an empty list", 0, 0, {key(keys::kEnter)}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prodtest::Catalogue cat;
    cat.st.files.catagories = names(c.count);
    cat.st.lastselpick = c.lastselpick;
    testsupport::RecordingTerminal term;
    term.add(c.events);
    tui::Ui ui(term);
    EXPECT_EQ(screens::catget(cat.st, ui), c.chosen);
    // Down then Esc still stores 2, so the bar's one-based place is kept even when nothing is
    // chosen.
    EXPECT_EQ(cat.st.lastselpick, c.lastselpick_after);
    // Every scripted event must be read, so no key is left over for the next case.
    EXPECT_EQ(term.pending(), 0u);
    const tui::Screen& s = term.waited_on.front();
    EXPECT_NE(s.row(3).find(" Select a Category "), std::string::npos);
    EXPECT_EQ(s.text(2, 25, 24), "ENTER select   ESC Abort");
    // With 20 in a list of 30, the window scrolls so the remembered entry sits on row 4, the top
    // row.
    if (c.lastselpick > 17) {
      EXPECT_EQ(s.text(19, 4, 11), "Category 20");  // the top row
    }
  }
}

}  // namespace
