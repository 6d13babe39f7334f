#include "editor/menu_model.hpp"

#include "editor/command_codes.hpp"

namespace editor {

namespace {

MenuEntry separator() { return MenuEntry{"-", 0, 0, false}; }
MenuEntry exit_item() { return MenuEntry{" E~x~it      Alt+X   ", 'X', cmd::Exit}; }

BarEntry vendors_menu(bool any_vendor) {
  return BarEntry{" ~V~endors ", 'V', true, {
      {" ~S~elect Vendor   ", 'S', cmd::SelectVendor, any_vendor},
      {" ~N~ew Vendor     ", 'N', cmd::NewVendor},
      {" ~D~elete Vendor    ", 'D', cmd::DeleteVendor, any_vendor},
      {" ~E~dit Vendor    ", 'E', cmd::EditVendor, any_vendor},
      separator(),
      {" ~Q~TX.CTL        ", 'Q', cmd::EditQtx},
      {" Q~T~XSEND.CTL      ", 'T', cmd::EditQtxSend},
      separator(),
      {" ~F~IDO.CTL        ", 'F', cmd::EditFido},
      separator(),
      exit_item(),
  }};
}

BarEntry products_menu(bool fullversion, bool enabled) {
  BarEntry bar{" ~P~roducts ", 'P', enabled, {
      {" ~E~dit Products     ", 'E', cmd::EditProducts},
      {" ~S~ort Products     ", 'S', cmd::SortProducts},
      {" Edit ~C~ategories   ", 'C', cmd::EditCategories},
  }};
  // Without the Vendors menu, Exit has to live somewhere.
  if (!fullversion) {
    bar.items.push_back(separator());
    bar.items.push_back(exit_item());
  }
  return bar;
}

BarEntry shippers_menu(bool enabled) {
  return BarEntry{" ~S~hippers ", 'S', enabled, {
      {" ~E~dit Shippers      ", 'E', cmd::EditShippers},
      {" ~S~ort Shippers      ", 'S', cmd::SortShippers},
  }};
}

BarEntry pay_methods_menu(bool enabled) {
  return BarEntry{" Pay ~M~ethods ", 'M', enabled, {
      {" ~E~dit Pay Methods ", 'E', cmd::EditPayMethods},
      {" ~S~ort Pay Methods ", 'S', cmd::SortPayMethods},
  }};
}

}  // namespace

std::vector<BarEntry> menu_model(const MenuConditions& state) {
  // The catalogue menus need a vendor's files; the single catalogue always
  // has its own.
  const bool catalogue = !state.fullversion || state.vendor_active;
  std::vector<BarEntry> bar;
  if (state.fullversion) bar.push_back(vendors_menu(state.any_vendor));
  bar.push_back(products_menu(state.fullversion, catalogue));
  bar.push_back(shippers_menu(catalogue));
  bar.push_back(pay_methods_menu(catalogue));
  return bar;
}

}  // namespace editor
