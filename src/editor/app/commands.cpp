/*
 * Maps the menu bar's command codes to the screens that carry them out. The catalogue sorts are
 * wrapped in the wait window, and the control-file forms get a host built from the editor's state.
 * run_command finds the code in a fixed table by linear search and calls its screen with the
 * editor's state and UI; a code that is not in the table does nothing.
 */
#include "editor/app/commands.hpp"

#include <array>
#include <string_view>

#include "catalogue/product_file.hpp"
#include "catalogue/ship_pay_files.hpp"
#include "screens/control_forms/control_forms.hpp"
#include "editor/command_codes.hpp"
#include "editor/help_entry.hpp"
#include "editor/shell_frame.hpp"
#include "screens/category_screens.hpp"
#include "screens/name_lists.hpp"
#include "screens/product_list.hpp"
#include "screens/vendor_forms.hpp"
#include "screens/vendor_select.hpp"

namespace editor {

namespace {

// The sorts run inside the "Wait" window; the file layer itself never draws.
template <void (*Sort)(std::string_view)>
void sort_in_wait_window(EditorState& st, tui::Ui& ui, const std::string& file) {
  // A fresh frame is made from the editor's state; startsort and endsort bracket the sort so the
  // wait window shows only while it runs.
  widgets::Frame frame = editor_frame(st, ui);
  frame.startsort();
  ui.refresh();  // the sort reads no events: show the window before it starts
  Sort(file);
  frame.endsort();
}

void sort_products(EditorState& st, tui::Ui& ui) {
  sort_in_wait_window<catalogue::SortProduct>(st, ui, st.files.prodfile);
}
void sort_shippers(EditorState& st, tui::Ui& ui) {
  sort_in_wait_window<catalogue::Sortshippers>(st, ui, st.files.shipfile);
}
void sort_paymethods(EditorState& st, tui::Ui& ui) {
  sort_in_wait_window<catalogue::Sortpaymeth>(st, ui, st.files.payfile);
}

void select_vendor(EditorState& st, tui::Ui& ui) { screens::Choose_Vendor(st, ui, ""); }

// The control-file forms live below the editor (the installer has its own),
// so the editor lends them its root, frame and help hook.
template <void (*Screen)(screens::ControlFormHost&)>
void control_form(EditorState& st, tui::Ui& ui) {
  // Both clear callbacks capture st and ui by reference and build a new frame at each call, so
  // they hold only while Screen runs.
  screens::ControlFormHost host{
      ui, st.korvdir, topic_help(st, ui),
      [&] { editor_frame(st, ui).ClearBottom(); },
      [&] { editor_frame(st, ui).ClearDesktop(); }};
  Screen(host);
}

struct Command {
  int code;
  CommandScreen screen;
};

// Each code appears once; command_screen returns the screen of the first entry whose code matches.
constexpr std::array kCommands{
    Command{cmd::EditShippers, screens::edit_shippers},
    Command{cmd::SortShippers, sort_shippers},
    Command{cmd::EditProducts, screens::edit_products},
    Command{cmd::SortProducts, sort_products},
    Command{cmd::EditCategories, screens::edit_catagories},
    Command{cmd::EditPayMethods, screens::edit_paymethods},
    Command{cmd::SortPayMethods, sort_paymethods},
    Command{cmd::SelectVendor, select_vendor},
    Command{cmd::NewVendor, screens::Create_Vendor},
    Command{cmd::DeleteVendor, screens::Delete_Vendor},
    Command{cmd::EditQtx, control_form<screens::Edit_QTX>},
    Command{cmd::EditQtxSend, control_form<screens::Edit_QTXSEND>},
    Command{cmd::EditVendor, screens::Edit_Vendor},
    Command{cmd::EditFido, control_form<screens::Edit_FIDO>},
};

}  // namespace

// Returns nullptr for a code without an entry, for example Exit (106), which the command loop
// checks before calling run_command.
CommandScreen command_screen(int code) {
  for (const Command& c : kCommands)
    if (c.code == code) return c.screen;
  return nullptr;
}

void run_command(EditorState& st, tui::Ui& ui, int code) {
  if (CommandScreen screen = command_screen(code)) screen(st, ui);
}

}  // namespace editor
