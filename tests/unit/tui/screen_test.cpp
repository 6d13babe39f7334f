// The 80x25 PC screen: cells, clipping, saving and restoring rectangles.
#include "tui/screen.hpp"

#include <gtest/gtest.h>

namespace {

using tui::Cell;
using tui::Screen;

TEST(Screen, WritesCellsAndDropsWhatFallsOff) {
  Screen s;
  // Coordinates are 1-based across 80 columns, so five characters at column 78 keep three and drop
  // the rest.
  s.write(78, 2, "ABCDE", 0x1F);
  EXPECT_EQ(s.text(78, 2, 3), "ABC");
  EXPECT_EQ(s.at(80, 2), (Cell{'C', 0x1F}));
  EXPECT_EQ(s.at(1, 3), (Cell{' ', 0x07}));  // nothing wrapped onto the next row
  const Screen before = s;
  // Puts and attribute changes outside the screen do nothing, and at() outside it returns a
  // default Cell.
  s.put(0, 1, 'x', 0x70);
  s.put(81, 1, 'x', 0x70);
  s.put(1, 26, 'x', 0x70);
  s.set_attr(0, 0, 0x70);
  EXPECT_EQ(s, before);
  EXPECT_EQ(s.at(0, 1), Cell{});
  s.write(-1, 5, "abcd", 0x07);  // starts left of the screen
  // From column -1, 'a' and 'b' fall on columns -1 and 0 and are dropped, so 'c' and 'd' land on 1
  // and 2.
  EXPECT_EQ(s.text(1, 5, 3), "cd ");
}

TEST(Screen, FillsAndClampsRectangles) {
  Screen s;
  // The rectangle is clamped to columns 79 to 80 and rows 24 to 25.
  s.fill(79, 24, 90, 30, 0xB0, 0x71);
  EXPECT_EQ(s.at(80, 25), (Cell{0xB0, 0x71}));
  EXPECT_EQ(s.at(78, 25), Cell{});
  s.set_attr(80, 25, 0x4F);
  EXPECT_EQ(s.at(80, 25), (Cell{0xB0, 0x4F}));
  s.clear(0x1F);
  EXPECT_EQ(s.at(80, 25), (Cell{' ', 0x1F}));
  EXPECT_EQ(s.row(25), std::string(80, ' '));
}

TEST(Screen, RestoresWhatAWindowCovered) {
  Screen s;
  // Each row gets its own character and attribute so that a misplaced restore shows up.
  for (int y = 1; y <= Screen::kHeight; ++y) s.fill(1, y, 80, y, static_cast<std::uint8_t>('a' + y % 26), static_cast<std::uint8_t>(y));
  const Screen before = s;

  Screen::Saved under = s.save(10, 5, 30, 12);
  // A rectangle partly off the screen keeps only its on-screen part, and restoring puts back
  // exactly that.
  Screen::Saved edge = s.save(75, 20, 90, 30);  // partly off the screen
  s.fill(10, 5, 30, 12, ' ', 0x4F);
  s.fill(75, 20, 80, 25, '#', 0x70);
  s.restore(edge);
  s.restore(under);
  EXPECT_EQ(s, before);

  Screen::Saved all = s.save_all();
  s.clear();
  s.restore(all);
  EXPECT_EQ(s, before);
}

TEST(Screen, KeepsTheCursorAndItsShape) {
  Screen s;
  EXPECT_EQ(s.cursor_shape(), tui::CursorShape::Hidden);
  s.set_cursor(12, 7);
  s.set_cursor_shape(tui::CursorShape::HalfBlock);
  EXPECT_EQ(s.cursor_x(), 12);
  EXPECT_EQ(s.cursor_y(), 7);
  Screen t = s;
  EXPECT_EQ(s, t);
  t.set_cursor_shape(tui::CursorShape::Underline);
  // Equality includes the cursor shape, so changing only the shape makes the screens differ.
  EXPECT_FALSE(s == t);
}

}  // namespace
