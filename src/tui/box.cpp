/*
 * Draws boxes onto a Screen one cell at a time. glyphs_of picks the six border characters for a
 * Border, draw_border lays the edges and then the corners, and draw_box fills the interior before
 * drawing the border. draw_shadow changes only attributes, so the characters under the shadow
 * stay. The tilde helpers share one rule: a '~' toggles the hot state and takes no cell, so
 * write_hot and hot_length agree on widths.
 */
#include "tui/box.hpp"

#include "platform/text.hpp"

namespace tui {

namespace {
struct Glyphs {
  std::uint8_t tl, tr, bl, br, horz, vert;
};

// Border::None, and any value the switch does not list, gets blanks, so the border cells are
// overwritten with spaces.
Glyphs glyphs_of(Border b) {
  switch (b) {
    case Border::Single: return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    case Border::Double: return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    case Border::SingleHorzDoubleVert: return {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA};
    case Border::DoubleHorzSingleVert: return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
    case Border::None: break;
  }
  return {' ', ' ', ' ', ' ', ' ', ' '};
}
}  // namespace

void draw_border(Screen& s, int x1, int y1, int x2, int y2, Border border, Attr attr) {
  Glyphs g = glyphs_of(border);
  // The edge loops stop short of both ends, so a box one cell wide or tall gets no edges, only its
  // corners.
  for (int x = x1 + 1; x < x2; ++x) {
    s.put(x, y1, g.horz, attr);
    s.put(x, y2, g.horz, attr);
  }
  for (int y = y1 + 1; y < y2; ++y) {
    s.put(x1, y, g.vert, attr);
    s.put(x2, y, g.vert, attr);
  }
  s.put(x1, y1, g.tl, attr);
  s.put(x2, y1, g.tr, attr);
  s.put(x1, y2, g.bl, attr);
  s.put(x2, y2, g.br, attr);
}

void draw_box(Screen& s, int x1, int y1, int x2, int y2, Border border, Attr border_attr,
              Attr body_attr) {
  // Only the interior is filled, one cell in from each side, so the border drawn next covers the
  // rest.
  s.fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, ' ', body_attr);
  draw_border(s, x1, y1, x2, y2, border, border_attr);
}

void draw_shadow(Screen& s, int x1, int y1, int x2, int y2) {
  constexpr Attr kShadow = 0x08;
  // The right shadow is two columns wide and runs from one row below the top down to the shadow
  // row. The cells where it meets the bottom shadow are set twice.
  for (int y = y1 + 1; y <= y2 + 1; ++y)
    for (int x = x2 + 1; x <= x2 + 2; ++x) s.set_attr(x, y, kShadow);
  for (int x = x1 + 2; x <= x2 + 2; ++x) s.set_attr(x, y2 + 1, kShadow);
}

void draw_title(Screen& s, int x1, int x2, int y, std::string_view title, Attr attr) {
  // For example, x1=10 and x2=29 give width 20, so " Help " (6 long) starts at 10+(20-6)/2=17.
  // Titles longer than width-2 are cut, and a width of 2 or less draws nothing.
  int width = x2 - x1 + 1;
  int len = static_cast<int>(title.size());
  if (len > width - 2) len = width - 2;
  if (len <= 0) return;
  s.write(x1 + (width - len) / 2, y, title.substr(0, static_cast<std::size_t>(len)), attr);
}

int write_hot(Screen& s, int x, int y, std::string_view text, Attr attr, Attr hot_attr) {
  bool hot = false;
  int written = 0;
  for (char c : text) {
    // An unpaired tilde leaves the rest of the text hot, and "~~" shows nothing.
    if (c == '~') {
      hot = !hot;
      continue;
    }
    s.put(x + written, y, static_cast<std::uint8_t>(c), hot ? hot_attr : attr);
    ++written;
  }
  return written;
}

int hot_length(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (c != '~') ++n;
  return n;
}

char hot_letter(std::string_view text) {
  std::size_t open = text.find('~');
  // Returns 0 when there is no tilde, the tilde is last, or the first tilde is doubled; "E~x~it"
  // gives 'X'.
  if (open == std::string_view::npos || open + 1 >= text.size() || text[open + 1] == '~') return 0;
  return platform::upcase(text[open + 1]);
}

}  // namespace tui
