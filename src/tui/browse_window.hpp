#pragma once
// A browse window: a read-only view of a list of lines with a vertical
// scroll bar that works with the mouse. Up, Down, PgUp, PgDn, Home, End and
// the mouse wheel scroll; Esc or the close icon end it. What it covered is
// put back before it returns.
//
//   BrowseSpec spec;
//   spec.x1 = 1; spec.y1 = 2; spec.x2 = 80; spec.y2 = 25;
//   spec.title = " Help ";
//   spec.colors = WindowColors{0x5F, 0x5E, 0x5D, 0x5B};
//   run_browse(ui, spec, lines);
#include <optional>
#include <string>
#include <vector>

#include "tui/box.hpp"
#include "tui/ui.hpp"
#include "tui/window.hpp"

namespace tui {

enum class BrowseEnd { Escape, Close };

struct BrowseSpec {
  // The window's corners, border included.
  int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
  std::string title;
  Border border = Border::Single;
  // Border, body (the lines), icons (close icon, scroll bar), title;
  // unset: the theme's default window look.
  std::optional<WindowColors> colors;
  bool shadow = false;
  bool close_icon = true;
};

BrowseEnd run_browse(Ui& ui, const BrowseSpec& spec, const std::vector<std::string>& lines);

}  // namespace tui
