#include "editor/menu_model.hpp"

#include "catalogue/record_files.hpp"
#include "editor/command_codes.hpp"

namespace editor {

namespace {

MenuEntry separator() { return MenuEntry{"-", 0, false}; }
MenuEntry exit_item() { return MenuEntry{" E~x~it      Alt+X   ", cmd::Exit}; }

BarEntry vendors_menu(bool any_vendor) {
  return BarEntry{" ~V~endors ", 'V', true, {
      {" ~S~elect Vendor   ", cmd::SelectVendor, any_vendor},
      {" ~N~ew Vendor     ", cmd::NewVendor},
      {" ~D~elete Vendor    ", cmd::DeleteVendor, any_vendor},
      {" ~E~dit Vendor    ", cmd::EditVendor, any_vendor},
      separator(),
      {" ~Q~TX.CTL        ", cmd::EditQtx},
      {" Q~T~XSEND.CTL      ", cmd::EditQtxSend},
      separator(),
      {" ~F~IDO.CTL        ", cmd::EditFido},
      separator(),
      exit_item(),
  }};
}

// The catalogue files' bar items, in the list's order: a file with a bar
// text opens a bar item, and its list (and sort) go in the last one opened.
std::vector<BarEntry> catalogue_menus(bool enabled) {
  std::vector<BarEntry> bars;
  for (const catalogue::CatalogueFile* file : catalogue::kCatalogueFiles) {
    const catalogue::FileMenu& menu = file->menu;
    if (!menu.bar.empty()) bars.push_back(BarEntry{std::string(menu.bar), menu.hot, enabled, {}});
    for (const catalogue::FileMenuItem& item : {menu.edit, menu.sort})
      if (!item.text.empty()) bars.back().items.push_back(MenuEntry{std::string(item.text), item.code});
  }
  return bars;
}

}  // namespace

std::vector<BarEntry> menu_model(const MenuConditions& state) {
  // The catalogue menus need a vendor's files; the single catalogue always
  // has its own.
  const bool files_usable = !state.fullversion || state.vendor_active;
  std::vector<BarEntry> bar;
  if (state.fullversion) bar.push_back(vendors_menu(state.any_vendor));
  std::vector<BarEntry> files = catalogue_menus(files_usable);
  // Without the Vendors menu, Exit has to live somewhere: in the first.
  if (!state.fullversion) {
    files.front().items.push_back(separator());
    files.front().items.push_back(exit_item());
  }
  bar.insert(bar.end(), files.begin(), files.end());
  return bar;
}

}  // namespace editor
