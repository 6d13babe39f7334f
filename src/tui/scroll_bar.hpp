#pragma once
// A vertical scroll bar drawn in a window's right border: an arrow at each
// end, a shaded track between them and a thumb that shows where the view
// stands. Lists and the browse window share it, so its look and its answer
// to the mouse are the same everywhere.
#include <functional>
#include <optional>

#include "tui/screen.hpp"
#include "tui/terminal.hpp"
#include "tui/theme.hpp"
#include "tui/ui.hpp"

namespace tui {

struct VScrollBar {
  int x = 0;   // the column (a window's right border)
  int y1 = 0;  // the up arrow
  int y2 = 0;  // the down arrow

  int track_rows() const { return y2 - y1 - 1; }
  bool contains(int px, int py) const { return px == x && py >= y1 && py <= y2; }
};

enum class ScrollHit { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// `position` runs from 1 to `last`; a bar with `last` 1 keeps its thumb at the top.
int thumb_row(const VScrollBar& bar, int position, int last);
void draw_vscroll(Screen& screen, const VScrollBar& bar, int position, int last, Attr track_attr,
                  Attr arrow_attr);
ScrollHit scroll_hit(const VScrollBar& bar, int position, int last, int px, int py);

// While the left button stays down on an arrow, the view keeps scrolling,
// as a held key would: `step` runs once per repeat and redraws. Returns an
// event other than the release that arrived meanwhile, for the caller to
// handle as if it had read it itself.
std::optional<Event> repeat_while_held(Ui& ui, const std::function<void()>& step);

}  // namespace tui
