#include "editor/app/commands.hpp"

#include <array>
#include <string_view>

#include "catalogue/product_file.hpp"
#include "catalogue/ship_pay_files.hpp"
#include "editor/command_codes.hpp"
#include "editor/shell_frame.hpp"
#include "screens/vendor_select.hpp"

namespace editor {

namespace {

// The sorts run inside the "Wait" window; the file layer itself never draws.
template <void (*Sort)(std::string_view)>
void sort_in_wait_window(EditorState& st, tui::Ui& ui, const std::string& file) {
  controls::Frame frame = editor_frame(st, ui);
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

struct Command {
  int code;
  CommandScreen screen;
};

constexpr std::array kCommands{
    Command{cmd::EditShippers, nullptr},    // shipper list
    Command{cmd::SortShippers, sort_shippers},
    Command{cmd::EditProducts, nullptr},    // product list
    Command{cmd::SortProducts, sort_products},
    Command{cmd::EditCategories, nullptr},  // category screens
    Command{cmd::EditPayMethods, nullptr},  // payment-method list
    Command{cmd::SortPayMethods, sort_paymethods},
    Command{cmd::SelectVendor, select_vendor},
    Command{cmd::NewVendor, nullptr},       // Create_Vendor
    Command{cmd::DeleteVendor, nullptr},    // Delete_Vendor
    Command{cmd::EditQtx, nullptr},         // Edit_QTX
    Command{cmd::EditQtxSend, nullptr},     // Edit_QTXSEND
    Command{cmd::EditVendor, nullptr},      // Edit_Vendor
    Command{cmd::EditFido, nullptr},        // Edit_FIDO
};

}  // namespace

CommandScreen command_screen(int code) {
  for (const Command& c : kCommands)
    if (c.code == code) return c.screen;
  return nullptr;
}

void run_command(EditorState& st, tui::Ui& ui, int code) {
  if (CommandScreen screen = command_screen(code)) screen(st, ui);
}

}  // namespace editor
