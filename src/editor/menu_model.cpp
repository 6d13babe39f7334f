#include "editor/menu_model.hpp"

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

BarEntry products_menu(bool fullversion, bool enabled) {
  BarEntry bar{" ~P~roducts ", 'P', enabled, {
      {" ~E~dit Products     ", cmd::EditProducts},
      {" ~S~ort Products     ", cmd::SortProducts},
      {" Edit ~C~ategories   ", cmd::EditCategories},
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
      {" ~E~dit Shippers      ", cmd::EditShippers},
      {" ~S~ort Shippers      ", cmd::SortShippers},
  }};
}

BarEntry pay_methods_menu(bool enabled) {
  return BarEntry{" Pay ~M~ethods ", 'M', enabled, {
      {" ~E~dit Pay Methods ", cmd::EditPayMethods},
      {" ~S~ort Pay Methods ", cmd::SortPayMethods},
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
