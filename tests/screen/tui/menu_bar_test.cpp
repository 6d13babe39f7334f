/*
 * Tests MenuBar, a bar of submenus run by scripted key, click and release events. It returns the
 * code of the chosen item, 0 after Esc on the bar, or a special key's code. Each test builds its
 * bar with make_bar, feeds events through a ScriptTerminal and calls run(), optionally with the
 * submenu already pulled down. It then checks the returned code and the remembered active() bar
 * item and active_sub() row, both 1-based with separators counted as rows. Other checks compare
 * the drawn screen: that it is restored exactly on leaving, that disabled items are skipped, and
 * that the bar's colours and box position are right.
 */
#include "tui/menu_bar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

using tui::Event;
using tui::MenuBar;
using tui::Screen;
using tui::Submenu;
namespace keys = tui::keys;

// The Exit item and both special keys return this code, so every way out can be checked against
// it.
constexpr int kExitCode = 106;

// A bar shaped like the editor's: a long first menu with separators and
// items that can be disabled, two short ones, and Alt+X / Alt+F4 as special keys.
struct MenuFixture : ::testing::Test, testsupport::ScriptedScreen {
  void SetUp() override { fill_desktop(); }

  // vendors_exist enables Select, Delete and Edit Vendor, and vendor_active enables the Products
  // and Shippers bar items. Each "-" takes a row in active_sub, so Exit is row 11.
  static MenuBar make_bar(bool vendors_exist = true, bool vendor_active = true) {
    Submenu v;
    v.add(" ~S~elect Vendor   ", 401, vendors_exist);
    v.add(" ~N~ew Vendor     ", 402);
    v.add(" ~D~elete Vendor    ", 403, vendors_exist);
    v.add(" ~E~dit Vendor    ", 406, vendors_exist);
    v.add("-");
    v.add(" ~Q~TX.CTL        ", 404);
    v.add(" Q~T~XSEND.CTL      ", 405);
    v.add("-");
    v.add(" ~F~IDO.CTL        ", 407);
    v.add("-");
    v.add(" E~x~it      Alt+X   ", kExitCode);
    Submenu p;
    p.add(" ~E~dit Products     ", 201);
    p.add(" ~S~ort Products     ", 202);
    p.add(" Edit ~C~ategories   ", 203);
    Submenu s;
    s.add(" ~E~dit Shippers      ", 101);
    s.add(" ~S~ort Shippers      ", 102);
    MenuBar bar;
    bar.add(" ~V~endors ", std::move(v));
    bar.add(" ~P~roducts ", std::move(p), vendor_active);
    bar.add(" ~S~hippers ", std::move(s), vendor_active);
    bar.add_special_key(keys::alt_key('X'), kExitCode);
    bar.add_special_key(keys::kAltF4, kExitCode);
    return bar;
  }

  // Events are queued first; run() then reads them until it returns a code.
  int run(MenuBar& bar, const std::vector<Event>& events, bool pulled_down = false) {
    term.add(events);
    return bar.run(ui, pulled_down);
  }

  // The screen as the sysop saw it when the script ran dry.
  Screen shown(MenuBar& bar, const std::vector<Event>& events, bool pulled_down = false) {
    return testsupport::shown_after(term, events, [&] { bar.run(ui, pulled_down); });
  }
};

Event k(int code) { return tui::key(code); }

// `active` and `active_sub` are the 1-based bar item and submenu row expected after the choice.
struct ChooseCase {
  const char* name;
  std::vector<Event> events;
  bool pulled_down;
  int code, active, active_sub;
};

TEST_F(MenuFixture, ChoosesItemsByEveryRoute) {
  // On the closed bar, Down opens the submenu on its first row, so two Downs reach row 2, New
  // Vendor, 402.
  const std::vector<ChooseCase> cases = {
      {"Enter opens, Enter chooses the first", {k(keys::kEnter), k(keys::kEnter)}, false, 401, 1, 1},
      {"Down skips nothing enabled", {k(keys::kDown), k(keys::kDown), k(keys::kEnter)}, false, 402, 1, 2},
      {"Up wraps past the separators to Exit", {k(keys::kEnter), k(keys::kUp), k(keys::kEnter)}, false, kExitCode, 1, 11},
      {"hot letter, lower case", {k(keys::kEnter), k('d')}, false, 403, 1, 3},
      {"hot letter, upper case", {k(keys::kEnter), k('T')}, false, 405, 1, 7},
      {"hot letter on the bar opens", {k('p'), k('s')}, false, 202, 2, 2},
      {"Alt+letter opens from the bar", {k(keys::alt_key('S')), k('E')}, false, 101, 3, 1},
      {"Alt+letter switches an open submenu", {k(keys::alt_key('P')), k('c')}, true, 203, 2, 3},
      {"Right moves along the bar, open", {k(keys::kEnter), k(keys::kRight), k(keys::kEnter)}, false, 201, 2, 1},
      {"Left wraps to the last bar item", {k(keys::kLeft), k(keys::kEnter), k(keys::kDown), k(keys::kEnter)}, false, 102, 3, 2},
      {"End and Home in a submenu", {k(keys::kEnter), k(keys::kEnd), k(keys::kEnter)}, false, kExitCode, 1, 11},
      {"pulled down: Enter chooses at once", {k(keys::kEnter)}, true, 401, 1, 1},
      // " ~P~roducts " spans columns 12 to 22; its submenu rows start at row 3.
      {"click on a bar item, then on an item", {tui::click(15, 1), tui::click(14, 4)}, false, 202, 2, 2},
      {"press on the bar, release on an item", {tui::click(15, 1), tui::release(14, 5)}, false, 203, 2, 3},
      {"a plain click on the bar leaves the submenu open", {tui::click(15, 1), tui::release(15, 1), k(keys::kEnter)}, false, 201, 2, 1},
      {"Esc closes the submenu, the bar stays", {k(keys::kEnter), k(keys::kEsc), k(keys::kRight), k(keys::kEnter), k(keys::kEnter)}, false, 201, 2, 1},
  };
  for (const ChooseCase& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    MenuBar bar = make_bar();
    t.add(c.events);
    EXPECT_EQ(bar.run(u, c.pulled_down), c.code);
    EXPECT_EQ(bar.active(), c.active);
    EXPECT_EQ(bar.active_sub(), c.active_sub);
    // No queued event may be left over: the bar returned on the last one.
    EXPECT_EQ(t.pending(), 0u);
  }
}

TEST_F(MenuFixture, EscOnTheBarReturnsZeroAndPutsTheScreenBack) {
  // This keeps a copy so the test can check that leaving restores every cell the bar and submenu
  // covered.
  Screen before = ui.screen;
  MenuBar bar = make_bar();
  // Enter opens the submenu and Down moves in it. The first Esc closes it and the second, on the
  // bar, returns 0.
  EXPECT_EQ(run(bar, {k(keys::kEnter), k(keys::kDown), k(keys::kEsc), k(keys::kEsc)}), 0);
  EXPECT_EQ(ui.screen, before);
}

TEST_F(MenuFixture, SpecialKeysReturnAtOnceFromBarAndSubmenu) {
  struct Case {
    const char* name;
    std::vector<Event> events;
    bool pulled_down;
  };
  const std::vector<Case> cases = {
      {"Alt+X on the bar", {k(keys::alt_key('X'))}, false},
      {"Alt+F4 on the bar", {k(keys::kAltF4)}, false},
      {"Alt+F4 with a submenu down", {k(keys::kDown), k(keys::kAltF4)}, true},
      {"Alt+X with a submenu down", {k(keys::alt_key('X'))}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    Screen before = u.screen;
    MenuBar bar = make_bar();
    t.add(c.events);
    EXPECT_EQ(bar.run(u, c.pulled_down), kExitCode);
    EXPECT_EQ(u.screen, before);
  }
}

TEST_F(MenuFixture, DisabledItemsAndSeparatorsAreNeverChosen) {
  // No vendor file entries and no active vendor: only Vendors opens, and in
  // it only New Vendor, the control files and Exit.
  MenuBar bar = make_bar(false, false);
  // Every case below tries to choose something disabled or a separator. Nothing should return, and
  // Vendors stays the active bar item.
  struct Case {
    const char* name;
    std::vector<Event> events;
  };
  const std::vector<Case> cases = {
      {"hot letters of disabled items", {k('s'), k('d'), k('E')}},
      {"Alt+P on a disabled bar item", {k(keys::alt_key('P')), k('e')}},
      {"Right stays on the only enabled bar item", {k(keys::kRight), k(keys::kRight)}},
      {"clicks on a disabled item and a separator", {tui::click(5, 3), tui::click(5, 7)}},
      {"click on a disabled bar item", {tui::click(15, 1), tui::click(14, 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::ScriptTerminal t;
    tui::Ui u{t};
    t.add(c.events);
    // The same bar is reused, and each run stays open until the script is exhausted.
    EXPECT_THROW(bar.run(u, true), tui::ScriptExhausted);
    EXPECT_EQ(bar.active(), 1);
  }
  // Opening lands on New Vendor; Down from there skips the separators.
  MenuBar fresh = make_bar(false, false);
  EXPECT_EQ(run(fresh, {k(keys::kEnter)}, true), 402);
  MenuBar down = make_bar(false, false);
  // From row 2, Down skips disabled rows 3 and 4 and separator 5 to reach 6, then goes to 7, then
  // skips separator 8 to reach 9, FIDO.CTL, 407.
  EXPECT_EQ(run(down, {k(keys::kDown), k(keys::kDown), k(keys::kDown), k(keys::kEnter)}, true), 407);
  EXPECT_EQ(down.active_sub(), 9);
}

TEST_F(MenuFixture, ReopensPulledDownAtTheRememberedItems) {
  MenuBar first = make_bar();
  // Right to Products, Enter to open it on row 1, Down to Sort Products (row 2), Enter to choose
  // it.
  ASSERT_EQ(run(first, {k(keys::kRight), k(keys::kEnter), k(keys::kDown), k(keys::kEnter)}), 202);

  MenuBar again = make_bar();
  // Copying the remembered positions into a new bar makes it open on them, without any key.
  again.set_active(first.active());
  again.set_active_sub(first.active_sub());
  Screen s = shown(again, {}, true);
  // Products (columns 11 to 20) is highlighted on the bar, Sort Products in
  // its submenu, whose box starts one column left of it.
  EXPECT_EQ(s.text(11, 1, 10), " Products ");
  EXPECT_EQ(s.at(11, 1).attr, 0x20);
  EXPECT_EQ(s.at(12, 1).attr, 0x24);
  EXPECT_EQ(s.at(10, 2).ch, 0xDA);
  EXPECT_EQ(s.text(11, 4, 19), " Sort Products     ");
  EXPECT_EQ(s.at(11, 4).attr, 0x20);
  EXPECT_EQ(s.at(12, 4).attr, 0x24);
  EXPECT_EQ(s.at(11, 3).attr, 0x70);
  EXPECT_EQ(s.at(12, 3).attr, 0x74);
}

TEST_F(MenuFixture, OutOfRangeActiveItemsAreIgnored) {
  MenuBar bar = make_bar();
  // With three bar items and eleven rows, 0, 9 and 40 are out of range and leave the defaults of
  // 1.
  bar.set_active(0);
  bar.set_active(9);
  bar.set_active_sub(40);
  EXPECT_EQ(bar.active(), 1);
  EXPECT_EQ(bar.active_sub(), 1);
  EXPECT_EQ(run(bar, {k(keys::kEnter)}, true), 401);
}

TEST_F(MenuFixture, RememberedItemThatIsNowDisabledMovesToTheNextChoosable) {
  MenuBar bar = make_bar(false, true);
  // Rows 3 and 4 are disabled and 5 is a separator, so the first choosable row from 3 is 6,
  // QTX.CTL, 404.
  bar.set_active_sub(3);  // Delete Vendor, disabled since the last vendor went
  EXPECT_EQ(run(bar, {k(keys::kEnter)}, true), 404);
}

TEST_F(MenuFixture, DrawsBarAndSubmenuInTheMenuColours) {
  MenuBar bar = make_bar(false, false);
  // With no events, the screen checked is the first one drawn with the submenu down.
  Screen s = shown(bar, {}, true);
  // Bar: Vendors active (black on green, red hot letter), the others disabled.
  EXPECT_EQ(s.row(1).substr(0, 34), "  Vendors  Products  Shippers     ");
  EXPECT_EQ(s.at(1, 1).attr, 0x70);
  EXPECT_EQ(s.at(2, 1).attr, 0x20);
  EXPECT_EQ(s.at(3, 1).attr, 0x24);
  EXPECT_EQ(s.at(14, 1).attr, 0x78);
  EXPECT_EQ(s.at(40, 1).attr, 0x70);
  // Submenu box under Vendors: border, items, separators, shadow.
  EXPECT_EQ(s.at(1, 2).ch, 0xDA);
  EXPECT_EQ(s.at(1, 2).attr, 0x70);
  EXPECT_EQ(s.text(2, 3, 19), " Select Vendor     ");
  EXPECT_EQ(s.at(3, 3).attr, 0x78);  // disabled, hot letter included
  EXPECT_EQ(s.text(2, 4, 17), " New Vendor      ");
  EXPECT_EQ(s.at(2, 4).attr, 0x20);  // highlighted: the first choosable item
  EXPECT_EQ(s.at(3, 4).attr, 0x24);
  EXPECT_EQ(s.at(3, 8).attr, 0x74);  // Q of QTX.CTL: normal hot letter
  EXPECT_EQ(s.at(4, 8).attr, 0x70);
  EXPECT_EQ(s.at(1, 7).ch, 0xC3);
  EXPECT_EQ(s.at(2, 7).ch, 0xC4);
  // The box's left border is column 1 and its items fill columns 2 to 20, so the right border is
  // column 21.
  int right = 21;  // the widest item, " E~x~it      Alt+X   ", is 19 wide
  EXPECT_EQ(s.at(right, 7).ch, 0xB4);
  EXPECT_EQ(s.at(right, 2).ch, 0xBF);
  // Top border on row 2 plus eleven rows 3 to 13 put the bottom border on row 14.
  EXPECT_EQ(s.at(1, 14).ch, 0xC0);
  // The shadow starts one column right of the right border.
  EXPECT_EQ(s.at(right + 1, 5).attr, 0x08);
  EXPECT_EQ(s.cursor_shape(), tui::CursorShape::Hidden);
}

TEST_F(MenuFixture, SubmenuAtTheRightEdgeStaysOnScreen) {
  Submenu wide;
  wide.add(" A rather long item text for the edge ", 7);
  MenuBar bar;
  // Six fillers push Wide to the seventh bar item, near the right edge.
  for (int i = 0; i < 6; ++i) {
    Submenu filler;
    filler.add(" ~X~ ", 1);
    bar.add(" Filler~" + std::to_string(i) + "~ ", std::move(filler));
  }
  bar.add(" ~W~ide ", std::move(wide));
  bar.set_active(7);
  Screen s = shown(bar, {}, true);
  // The box is shifted left so its right border is column 80. The left border is at 41 and the
  // 38-wide text fills columns 42 to 79.
  EXPECT_EQ(s.at(80, 2).ch, 0xBF);
  EXPECT_EQ(s.at(41, 2).ch, 0xDA);
  EXPECT_EQ(s.text(42, 3, 38), " A rather long item text for the edge ");
}

}  // namespace
