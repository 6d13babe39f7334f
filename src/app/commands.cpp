#include "app/commands.hpp"

#include <array>
#include <string_view>

#include "catalogue/record_files.hpp"
#include "screens/control_forms/control_forms.hpp"
#include "editor/command_codes.hpp"
#include "editor/help_entry.hpp"
#include "editor/shell_frame.hpp"
#include "screens/category_screens.hpp"
#include "screens/name_lists.hpp"
#include "screens/product_list.hpp"
#include "screens/vendor_forms.hpp"
#include "screens/vendor_select.hpp"

namespace app {

// The editor's shell, which this start-up and command table stand on.
using namespace editor;

namespace {

// The sorts run inside the "Wait" window; the file layer itself never draws.
void sort_in_wait_window(EditorState& st, tui::Ui& ui, const catalogue::CatalogueFile& file) {
  widgets::Frame frame = editor_frame(st, ui);
  frame.startsort();
  ui.refresh();  // the sort reads no events: show the window before it starts
  file.sort(catalogue::file_in(st.files, file));
  frame.endsort();
}

// The Sort of the catalogue file whose menu item returns `code`.
CommandScreen sort_command(int code) {
  for (const catalogue::CatalogueFile* file : catalogue::kCatalogueFiles)
    if (file->sort != nullptr && file->menu.sort.code == code)
      return [file](EditorState& st, tui::Ui& ui) { sort_in_wait_window(st, ui, *file); };
  return nullptr;
}

void select_vendor(EditorState& st, tui::Ui& ui) { screens::Choose_Vendor(st, ui, ""); }

// The control-file forms live below the editor (the installer has its own),
// so the editor lends them its root, frame and help hook.
template <void (*Screen)(screens::ControlFormHost&)>
void control_form(EditorState& st, tui::Ui& ui) {
  screens::ControlFormHost host{
      ui, st.korvdir, topic_help(st, ui),
      [&] { editor_frame(st, ui).ClearBottom(); },
      [&] { editor_frame(st, ui).ClearDesktop(); }};
  Screen(host);
}

struct Command {
  int code;
  void (*screen)(EditorState& st, tui::Ui& ui);
};

// The screens of the commands; the catalogue files' sorts come from their list.
constexpr std::array kCommands{
    Command{catalogue::kShipperFile.menu.edit.code, screens::edit_shippers},
    Command{catalogue::kProductFile.menu.edit.code, screens::edit_products},
    Command{catalogue::kCategoryFile.menu.edit.code, screens::edit_catagories},
    Command{catalogue::kPaymethodFile.menu.edit.code, screens::edit_paymethods},
    Command{cmd::SelectVendor, select_vendor},
    Command{cmd::NewVendor, screens::Create_Vendor},
    Command{cmd::DeleteVendor, screens::Delete_Vendor},
    Command{cmd::EditQtx, control_form<screens::Edit_QTX>},
    Command{cmd::EditQtxSend, control_form<screens::Edit_QTXSEND>},
    Command{cmd::EditVendor, screens::Edit_Vendor},
    Command{cmd::EditFido, control_form<screens::Edit_FIDO>},
};

}  // namespace

CommandScreen command_screen(int code) {
  for (const Command& c : kCommands)
    if (c.code == code) return c.screen;
  return sort_command(code);
}

void run_command(EditorState& st, tui::Ui& ui, int code) {
  if (CommandScreen screen = command_screen(code)) screen(st, ui);
}

}  // namespace app
