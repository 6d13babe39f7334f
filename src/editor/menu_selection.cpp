#include "editor/menu_selection.hpp"

#include <utility>

#include "catalogue/vendor_file.hpp"
#include "editor/command_codes.hpp"
#include "editor/menu_model.hpp"
#include "editor/shell_frame.hpp"
#include "tui/keys.hpp"

namespace editor {

namespace {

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

Submenus submenus_of(const std::vector<BarEntry>& model, bool fullversion) {
  Submenus menus;
  std::size_t n = 0;
  if (fullversion) menus.Vmenu = submenu_of(model[n++]);
  menus.Smenu = submenu_of(model[n++]);
  menus.Mmenu = submenu_of(model[n++]);
  menus.PRmenu = submenu_of(model[n++]);
  return menus;
}

}  // namespace

Submenus InitSubmenus(const EditorState& st) {
  return submenus_of(current_model(st), st.fullversion);
}

int MenuSelection(EditorState& st, tui::Ui& ui) {
  editor_frame(st, ui).ClearDesktop();
  const std::vector<BarEntry> model = current_model(st);
  Submenus menus = submenus_of(model, st.fullversion);

  std::vector<tui::Submenu*> in_bar_order;
  if (st.fullversion) in_bar_order.push_back(&menus.Vmenu);
  in_bar_order.insert(in_bar_order.end(), {&menus.Smenu, &menus.Mmenu, &menus.PRmenu});

  tui::MenuBar Pmenu;
  for (std::size_t n = 0; n < model.size(); ++n)
    Pmenu.add(model[n].text, std::move(*in_bar_order[n]), model[n].enabled);
  Pmenu.add_special_key(tui::keys::alt_key('X'), cmd::Exit);
  Pmenu.add_special_key(tui::keys::kAltF4, cmd::Exit);
  Pmenu.set_active(st.Lastmain);
  Pmenu.set_active_sub(st.Lastsub);
  editor_frame(st, ui).BottomHelp("~F1~-Help  ~Alt+F4~-Quit");

  int Choice = 0;
  do {
    Choice = Pmenu.run(ui, st.menudown);
    st.menudown = Choice != 0;
  } while (Choice == 0);

  st.Lastmain = Pmenu.active();
  st.Lastsub = Pmenu.active_sub();
  editor_frame(st, ui).ClearDesktop();
  return Choice;
}

}  // namespace editor
