// What a terminal without Unicode shows for the code page's special bytes.
#include "tui/curses/glyph_fallback.hpp"

#include <gtest/gtest.h>

#include "tui/curses/pc_colours.hpp"

namespace {

TEST(GlyphFallback, BoxCharactersUseTheLineDrawingSet) {
  struct Case {
    unsigned char byte;
    bool line_drawing;
    char ch;
  };
  const Case cases[] = {
      {0xC4, true, 'q'}, {0xCD, true, 'q'}, {0xB3, true, 'x'}, {0xBA, true, 'x'},
      {0xDA, true, 'l'}, {0xC9, true, 'l'}, {0xD6, true, 'l'}, {0xBF, true, 'k'},
      {0xC0, true, 'm'}, {0xD9, true, 'j'}, {0xBC, true, 'j'}, {0xC5, true, 'n'},
      {0xB0, true, 'a'}, {0xDB, true, '0'}, {0x04, true, '`'},
      {'A', false, 'A'}, {' ', false, ' '}, {0, false, ' '},
      {0x82, false, 'e'}, {0x10, false, '>'}, {0xE0, false, '?'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    // With line_drawing set, ch is to be shown from the terminal's line-drawing set rather than as
    // plain text; other bytes map to an ordinary ASCII character.
    tui::FallbackGlyph g = tui::fallback_glyph(c.byte);
    EXPECT_EQ(g.line_drawing, c.line_drawing);
    EXPECT_EQ(g.ch, c.ch);
  }
}

TEST(GlyphFallback, EveryByteGetsAPrintableCharacter) {
  // Each of the 256 bytes must yield a printable ASCII character in 32 to 126, so ch is never a
  // control code.
  for (int b = 0; b < 256; ++b) {
    tui::FallbackGlyph g = tui::fallback_glyph(static_cast<unsigned char>(b));
    EXPECT_GE(g.ch, 32) << b;
    EXPECT_LT(g.ch, 127) << b;
  }
}

TEST(PcColours, SwapBlueAndRedBetweenPcAndAnsi) {
  // PC: 1 blue, 4 red, 6 brown, 14 yellow; ANSI: 4 blue, 1 red, 3 yellow.
  EXPECT_EQ(tui::ansi_of_pc_colour(1), 4);
  EXPECT_EQ(tui::ansi_of_pc_colour(4), 1);
  EXPECT_EQ(tui::ansi_of_pc_colour(6), 3);
  EXPECT_EQ(tui::ansi_of_pc_colour(14), 11);
  EXPECT_EQ(tui::ansi_of_pc_colour(15), 15);
  // The two mappings must be inverses for each of the 16 PC colours.
  for (int c = 0; c < 16; ++c) EXPECT_EQ(tui::pc_of_ansi_colour(tui::ansi_of_pc_colour(c)), c);
}

}  // namespace
