// Boxes in code page 437: borders, bodies, shadows, titles, hot letters.
#include "tui/box.hpp"

#include <gtest/gtest.h>

namespace {

using tui::Border;
using tui::Cell;
using tui::Screen;

TEST(Box, DrawsEachBorderStyle) {
  struct Case {
    Border border;
    const char* glyphs;  // top left, top, top right, side, bottom left, bottom right
  };
  const Case cases[] = {
      {Border::Single, "\xDA\xC4\xBF\xB3\xC0\xD9"},
      {Border::Double, "\xC9\xCD\xBB\xBA\xC8\xBC"},
      {Border::SingleHorzDoubleVert, "\xD6\xC4\xB7\xBA\xD3\xBD"},
      {Border::DoubleHorzSingleVert, "\xD5\xCD\xB8\xB3\xD4\xBE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.border));
    Screen s;
    // Box from columns 21 to 59 and rows 3 to 15; 0x4E colours the border and 0x4F the body, and
    // column 40 and row 9 fall mid-edge.
    tui::draw_box(s, 21, 3, 59, 15, c.border, 0x4E, 0x4F);
    const auto* g = reinterpret_cast<const std::uint8_t*>(c.glyphs);
    EXPECT_EQ(s.at(21, 3), (Cell{g[0], 0x4E}));
    EXPECT_EQ(s.at(40, 3), (Cell{g[1], 0x4E}));
    EXPECT_EQ(s.at(59, 3), (Cell{g[2], 0x4E}));
    EXPECT_EQ(s.at(21, 9), (Cell{g[3], 0x4E}));
    EXPECT_EQ(s.at(59, 9), (Cell{g[3], 0x4E}));
    EXPECT_EQ(s.at(21, 15), (Cell{g[4], 0x4E}));
    EXPECT_EQ(s.at(40, 15), (Cell{g[1], 0x4E}));
    EXPECT_EQ(s.at(59, 15), (Cell{g[5], 0x4E}));
    EXPECT_EQ(s.at(40, 9), (Cell{' ', 0x4F}));  // the body
    // One column right of the box, the cell keeps its default value.
    EXPECT_EQ(s.at(60, 9), Cell{});             // nothing outside
  }
}

TEST(Box, ShadowDarkensButKeepsTheCharacters) {
  Screen s;
  // A patterned background whose character must survive under the shadow.
  s.fill(1, 1, 80, 25, 0xB0, 0x71);
  tui::draw_box(s, 10, 5, 20, 10, Border::Single, 0x1F, 0x1F);
  tui::draw_shadow(s, 10, 5, 20, 10);
  for (int y = 6; y <= 11; ++y) {
    // The shadow covers the two columns right of the box, from one row below its top to one row
    // below its bottom, and only the attribute becomes 0x08.
    EXPECT_EQ(s.at(21, y), (Cell{0xB0, 0x08})) << y;
    EXPECT_EQ(s.at(22, y), (Cell{0xB0, 0x08})) << y;
  }
  // The row under the box is shadowed from two columns in from its left edge through the
  // right-hand shadow.
  for (int x = 12; x <= 22; ++x) EXPECT_EQ(s.at(x, 11), (Cell{0xB0, 0x08})) << x;
  // These cells border the shadow and keep the background attribute.
  EXPECT_EQ(s.at(11, 11), (Cell{0xB0, 0x71}));
  EXPECT_EQ(s.at(21, 5), (Cell{0xB0, 0x71}));
  EXPECT_EQ(s.at(23, 8), (Cell{0xB0, 0x71}));
  // At the screen's edge the shadow is simply cut off.
  tui::draw_shadow(s, 70, 20, 80, 25);
  // This shadow would lie in columns 81 and 82 and row 26, all off the screen, so the corner cell
  // is untouched.
  EXPECT_EQ(s.at(80, 25), (Cell{0xB0, 0x71}));
}

TEST(Box, CentresTheTitleInTheTopBorder) {
  Screen s;
  tui::draw_border(s, 15, 6, 65, 10, Border::Double, 0x1E);
  // Across the 51 columns from 15 to 65, the six-character title starts at 37 while column 36
  // keeps the double line.
  tui::draw_title(s, 15, 65, 6, " Wait ", 0x1E);
  EXPECT_EQ(s.text(37, 6, 6), " Wait ");
  EXPECT_EQ(s.at(36, 6).ch, 0xCD);
  // A title longer than the box is cut inside the corners.
  tui::draw_title(s, 1, 6, 1, "Too long a title", 0x70);
  // The box spans columns 1 to 6, so the title gets columns 2 to 5 and shows its first four
  // characters, "Too "; columns 1 and 6 keep their blank.
  EXPECT_EQ(s.text(1, 1, 6), " Too  ");
}

TEST(Box, HotLetters) {
  struct Case {
    const char* text;
    int length;
    char letter;
  };
  const Case cases[] = {
      {"  ~S~ave  ", 8, 'S'}, {" ~c~ancel ", 8, 'C'}, {"~F1~-Help", 7, 'F'},
      {"plain", 5, 0},        {"~~", 0, 0},           {"trailing~", 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // hot_length counts visible characters with the tildes removed, so "  ~S~ave  " gives 8;
    // hot_letter gives the first hot character upper-cased, or 0 when no hot part is closed.
    EXPECT_EQ(tui::hot_length(c.text), c.length);
    EXPECT_EQ(tui::hot_letter(c.text), c.letter);
  }
  Screen s;
  EXPECT_EQ(tui::write_hot(s, 2, 1, "~F1~-Help", 0x70, 0x74), 7);
  EXPECT_EQ(s.text(2, 1, 7), "F1-Help");
  // Both characters of "F1" take the hot attribute 0x74 and the rest take 0x70.
  EXPECT_EQ(s.at(2, 1).attr, 0x74);
  EXPECT_EQ(s.at(3, 1).attr, 0x74);
  EXPECT_EQ(s.at(4, 1).attr, 0x70);
}

}  // namespace
