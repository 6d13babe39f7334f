#include "tui/curses/glyph_fallback.hpp"

namespace tui {

namespace {

// Double and mixed lines are drawn single: the line-drawing set has no others.
char line_letter(unsigned char b) {
  // Returns 0 for a byte with no line-drawing letter, which tells fallback_glyph to try the ASCII
  // table instead.
  switch (b) {
    case 0xB3: case 0xBA: return 'x';                        // vertical
    case 0xC4: case 0xCD: return 'q';                        // horizontal
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return 'l';  // upper left
    case 0xBF: case 0xBB: case 0xB8: case 0xB7: return 'k';  // upper right
    case 0xC0: case 0xC8: case 0xD4: case 0xD3: return 'm';  // lower left
    case 0xD9: case 0xBC: case 0xBE: case 0xBD: return 'j';  // lower right
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return 't';  // tee pointing right
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return 'u';  // tee pointing left
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return 'w';  // tee pointing down
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return 'v';  // tee pointing up
    case 0xC5: case 0xCE: case 0xD7: case 0xD8: return 'n';  // cross
    case 0xB0: case 0xB1: case 0xB2: return 'a';             // shades
    case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: return '0';  // blocks
    case 0x04: return '`';                                   // diamond
    case 0xF8: return 'f';                                   // degree
    case 0xF1: return 'g';                                   // plus/minus
    case 0xF3: return 'y';                                   // less or equal
    case 0xF2: return 'z';                                   // greater or equal
    case 0xE3: return '{';                                   // pi
    case 0x9C: return '}';                                   // pound
    case 0xFA: case 0xF9: case 0x07: return '~';             // bullets
    default: return 0;
  }
}

// Only reached for bytes that are neither NUL nor printable ASCII and that line_letter turned
// down; the default '?' covers the rest, 0x7F among them.
char ascii_letter(unsigned char b) {
  switch (b) {
    case 0x10: case 0x1A: case 0xAF: return '>';
    case 0x11: case 0x1B: case 0xAE: return '<';
    case 0x18: case 0x1E: return '^';
    case 0x19: case 0x1F: return 'v';
    case 0x12: case 0x1D: return '-';
    case 0x09: case 0x0A: case 0xFE: return '*';
    case 0x80: return 'C';
    case 0x81: case 0x96: case 0x97: case 0xA3: return 'u';
    case 0x82: case 0x88: case 0x89: case 0x8A: return 'e';
    case 0x83: case 0x84: case 0x85: case 0x86: case 0xA0: case 0xA6: return 'a';
    case 0x87: return 'c';
    case 0x8B: case 0x8C: case 0x8D: case 0xA1: return 'i';
    case 0x8E: case 0x8F: return 'A';
    case 0x90: return 'E';
    case 0x93: case 0x94: case 0x95: case 0xA2: case 0xA7: return 'o';
    case 0x98: return 'y';
    case 0x99: return 'O';
    case 0x9A: return 'U';
    case 0xA4: return 'n';
    case 0xA5: return 'N';
    case 0xE1: return 's';
    case 0xFD: return '2';
    case 0xFF: return ' ';
    default: return '?';
  }
}

}  // namespace

// The checks run in order: NUL, then 32 to 126 unchanged (so 'A' stays 'A' and never becomes a
// line letter), then the line-drawing table, and only then the ASCII table.
FallbackGlyph fallback_glyph(unsigned char byte) {
  // NUL is drawn as a blank rather than falling through to '?'.
  if (byte == 0) return {false, ' '};
  if (byte >= 32 && byte < 127) return {false, static_cast<char>(byte)};
  // A non-zero letter means the byte was found, and it is returned with line_drawing set.
  if (char l = line_letter(byte)) return {true, l};
  return {false, ascii_letter(byte)};
}

}  // namespace tui
