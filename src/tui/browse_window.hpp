#pragma once
// A browse window: a read-only view of a list of lines with a vertical
// scroll bar that works with the mouse. Up, Down, PgUp, PgDn, Home, End and
// the mouse wheel scroll; Esc or the close icon end it. What it covered is
// put back before it returns.
//
//   BrowseOptions options;
//   options.x1 = 1; options.y1 = 2; options.x2 = 80; options.y2 = 25;
//   options.title = " Help ";
//   options.colors = WindowColors{0x5F, 0x5E, 0x5D, 0x5B};
//   run_browse(ui, options, lines);
#include <optional>
#include <string>
#include <vector>

#include "tui/box.hpp"
#include "tui/ui.hpp"
#include "tui/window.hpp"

namespace tui {

enum class BrowseEnd { Escape, Close };

struct BrowseOptions {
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

BrowseEnd run_browse(Ui& ui, const BrowseOptions& options, const std::vector<std::string>& lines);

}  // namespace tui
