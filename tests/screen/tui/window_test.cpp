/*
 * Tests tui::Window: drawing the frame, body, centred title, close icon and shadow, writing text
 * relative to the body and cut at the border, and putting back the covered screen on remove or on
 * destruction. Each test starts from the fixture's filled desktop, so changes and their
 * restoration show in the screen compares.
 */
#include "tui/window.hpp"

#include <gtest/gtest.h>

#include "support/screen_run.hpp"
#include "tui/script_terminal.hpp"

namespace {

using tui::Border;
using tui::Screen;

struct WindowTest : ::testing::Test, testsupport::ScriptedScreen {
  void SetUp() override { fill_desktop(); }
};

TEST_F(WindowTest, DrawsFrameTitleIconAndShadow) {
  // The box spans columns 10 to 30, which makes it 21 wide, and rows 5 to 10.
  tui::Window w(ui, 10, 5, 30, 10, " Test ", Border::Double);
  // Judging by the checks below, the four colours go to the frame, the body, the close icon and
  // the title, in that order.
  w.set_colors(0x1E, 0x1F, 0x1B, 0x1D);
  w.set_close_icon(true);
  w.draw();
  const Screen& s = ui.screen;
  EXPECT_EQ(s.at(10, 5).ch, 0xC9);
  EXPECT_EQ(s.at(30, 10).ch, 0xBC);
  EXPECT_EQ(s.at(10, 5).attr, 0x1E);
  EXPECT_EQ(s.at(15, 7).ch, ' ');
  EXPECT_EQ(s.at(15, 7).attr, 0x1F);
  // " Test " is 6 wide in a 21-wide box: starts at 10 + (21 - 6) / 2.
  EXPECT_EQ(s.text(17, 5, 6), " Test ");
  EXPECT_EQ(s.at(17, 5).attr, 0x1D);
  EXPECT_EQ(s.text(12, 5, 3), "[\xFE]");
  EXPECT_EQ(s.at(13, 5).attr, 0x1B);
  // The icon covers columns 12 to 14, so its middle counts as a hit and column 16 does not.
  EXPECT_TRUE(w.close_icon_hit(13, 5));
  EXPECT_FALSE(w.close_icon_hit(16, 5));
  // Shadow keeps the character and greys it.
  EXPECT_EQ(s.at(31, 6).ch, 0xB0);
  EXPECT_EQ(s.at(31, 6).attr, 0x08);
  // The shadow runs down the column right of the box, starting one row below the top, and along
  // the row below the box, starting two columns in. So column 11 on row 11 keeps the desktop's
  // 0x71.
  EXPECT_EQ(s.at(12, 11).attr, 0x08);
  EXPECT_EQ(s.at(11, 11).attr, 0x71);
}

TEST_F(WindowTest, RemoveAndDestructionRestoreWhatWasCovered) {
  Screen before = ui.screen;
  {
    tui::Window outer(ui, 5, 3, 60, 20, " Outer ");
    outer.draw();
    Screen with_outer = ui.screen;
    tui::Window inner(ui, 20, 8, 70, 24, " Inner ");  // shadow falls off the screen
    inner.draw();
    // The text runs past the right border, and the check below shows the border at column 70 is
    // kept.
    inner.write(1, 1, "text longer than the window is wide, cut at the border ......");
    EXPECT_EQ(ui.screen.at(70, 9).ch, 0xB3);
    ui.screen.set_cursor(25, 12);
    inner.remove();
    EXPECT_EQ(ui.screen, with_outer);
    inner.remove();  // twice is harmless
    EXPECT_EQ(ui.screen, with_outer);
  }
  // Leaving the scope destroys outer, which puts back the desktop saved before it was drawn.
  EXPECT_EQ(ui.screen, before);
}

TEST_F(WindowTest, WritesAreRelativeToTheBody) {
  tui::Window w(ui, 15, 6, 65, 10, " Wait ", Border::Double);
  w.draw();
  // Positions count from the frame corner, so (8, 2) lands at column 15 + 8 = 23 and row 6 + 2 =
  // 8.
  w.write(8, 2, "Sorting..", 0x1F);
  EXPECT_EQ(ui.screen.text(23, 8, 9), "Sorting..");
  w.write(1, 4, "outside");  // row 4 is the bottom border
  // The write onto the border row is dropped, and the double bottom line stays at column 16.
  EXPECT_EQ(ui.screen.at(16, 10).ch, 0xCD);
}

}  // namespace
