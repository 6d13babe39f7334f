#pragma once
// A browse window: a read-only view of a list of lines with a vertical
// scroll bar that works with the mouse. Up, Down, PgUp, PgDn, Home, End and
// the mouse wheel scroll; Esc or the close icon end it. What it covered is
// put back before it returns.
//
//   WindowLook look{.y1 = 2, .title = " Help ", .colors = WindowColors{0x5F, 0x5E, 0x5D, 0x5B}};
//   run_browse(ui, look, lines);
#include <string>
#include <vector>

#include "tui/ui.hpp"
#include "tui/window.hpp"

namespace tui {

enum class BrowseEnd { Escape, Close };

BrowseEnd run_browse(Ui& ui, const WindowLook& look, const std::vector<std::string>& lines);

}  // namespace tui
