#pragma once
// Box drawing in code page 437: borders, filled bodies, shadows, and texts
// with a tilde-marked hot letter.
#include <string_view>

#include "tui/screen.hpp"
#include "tui/theme.hpp"

namespace tui {

enum class Border {
  None,
  Single,             // ┌─┐
  Double,             // ╔═╗
  SingleHorzDoubleVert,  // ╓─╖ : single horizontal, double vertical lines
  DoubleHorzSingleVert,  // ╒═╕
};

// Draws the border of a box from (x1, y1) to (x2, y2), corners included.
void draw_border(Screen& s, int x1, int y1, int x2, int y2, Border border, Attr attr);
// Border plus the body filled with blanks.
void draw_box(Screen& s, int x1, int y1, int x2, int y2, Border border, Attr border_attr,
              Attr body_attr);
// The PC shadow: the cells right of and below the box keep their character
// and turn dark grey on black. Covers two columns on the right, one row below.
void draw_shadow(Screen& s, int x1, int y1, int x2, int y2);
// A title centred in the top border row.
void draw_title(Screen& s, int x1, int x2, int y, std::string_view title, Attr attr);

// Writes text whose characters between a pair of tildes are drawn in
// `hot_attr`, the rest in `attr`; the tildes are not shown. Returns the
// number of cells written.
int write_hot(Screen& s, int x, int y, std::string_view text, Attr attr, Attr hot_attr);
// The length of such a text on screen (tildes not counted).
int hot_length(std::string_view text);
// The first hot letter of such a text, upper-cased (0 when it has none).
char hot_letter(std::string_view text);

}  // namespace tui
