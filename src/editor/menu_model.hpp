#pragma once
// What the menu bar offers, as data: the bar items with their submenus, every
// text, hot letter, command code and separator, and which items can be
// chosen in the editor's present state. The menu bar widget is built from it
// anew for every selection.
#include <string>
#include <vector>

namespace editor {

struct MenuEntry {
  std::string text;  // "-" for a separator line; a tilde pair marks the hot letter
  int code = 0;      // the command code it returns (0 for a separator)
  bool enabled = true;
  bool separator() const { return text == "-"; }
};

struct BarEntry {
  std::string text;
  char hot = 0;
  bool enabled = true;
  std::vector<MenuEntry> items;  // numbered from 1, separators included
};

struct MenuConditions {
  bool fullversion = true;    // full mode: the Vendors menu exists
  bool any_vendor = false;    // the vendor file holds at least one vendor
  bool vendor_active = false; // activevendor is not empty
};

// The bar in its order (Vendors first in full mode; left out otherwise).
std::vector<BarEntry> menu_model(const MenuConditions& state);

}  // namespace editor
