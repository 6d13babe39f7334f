#include "editor/menu_selection.hpp"

#include "catalogue/vendor_file.hpp"
#include "editor/command_codes.hpp"
#include "editor/help_index.hpp"
#include "editor/menu_model.hpp"
#include "editor/shell_frame.hpp"
#include "tui/keys.hpp"

namespace editor {

namespace {

// What the bar gives back for F1: no command, the help index is shown and
// the bar goes on.
constexpr int kHelpIndex = -1;

// The menu bar's bottom line. Alt+X is named rather than Alt+F4, which a
// desktop terminal's window manager takes for closing the window; both quit.
constexpr std::string_view kMenuHints = "~F1~-Help  ~Alt+X~-Quit";

std::vector<BarEntry> current_model(const EditorState& st) {
  MenuConditions when;
  when.fullversion = st.fullversion;
  when.any_vendor = st.fullversion && catalogue::valid_vendors(st.korvdir);
  when.vendor_active = !st.activevendor.empty();
  return menu_model(when);
}

tui::Submenu submenu_of(const BarEntry& bar) {
  tui::Submenu menu;
  for (const MenuEntry& item : bar.items) menu.add(item.text, item.code, item.enabled);
  return menu;
}

}  // namespace

int MenuSelection(EditorState& st, tui::Ui& ui) {
  editor_frame(st, ui).ClearDesktop();
  // The bar Pmenu and its submenus (Vendors, then the catalogue files'),
  // built anew from the model.
  tui::MenuBar Pmenu;
  for (const BarEntry& bar : current_model(st)) Pmenu.add(bar.text, submenu_of(bar), bar.enabled);
  Pmenu.add_special_key(tui::keys::alt_key('X'), cmd::Exit);
  Pmenu.add_special_key(tui::keys::kAltF4, cmd::Exit);
  Pmenu.add_special_key(tui::keys::kF1, kHelpIndex);
  Pmenu.set_active(st.Lastmain);
  Pmenu.set_active_sub(st.Lastsub);
  editor_frame(st, ui).BottomHelp(kMenuHints);

  int Choice = 0;
  do {
    Choice = Pmenu.run(ui, st.menudown);
    if (Choice == kHelpIndex) {
      // The bar comes back, pulled down as the last command left it.
      show_help_index(st, ui);
      Choice = 0;
      continue;
    }
    st.menudown = Choice != 0;
  } while (Choice == 0);

  st.Lastmain = Pmenu.active();
  st.Lastsub = Pmenu.active_sub();
  editor_frame(st, ui).ClearDesktop();
  return Choice;
}

}  // namespace editor
