#pragma once
// How a code page 437 byte is drawn on a terminal that cannot show Unicode
// (a locale that is not UTF-8): the box and block characters through the
// terminal's line-drawing set, the rest as the nearest ASCII character.
namespace tui {

struct FallbackGlyph {
  // True: `ch` is the VT100 line-drawing letter ('q' horizontal line, 'l'
  // upper left corner, ...), the index ncurses' ACS table uses.
  bool line_drawing = false;
  char ch = '?';
};

FallbackGlyph fallback_glyph(unsigned char byte);

}  // namespace tui
