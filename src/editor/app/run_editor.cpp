#include "editor/app/run_editor.hpp"

#include <cstdio>
#include <cstdlib>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_file.hpp"
#include "editor/app/commands.hpp"
#include "editor/command_codes.hpp"
#include "editor/editor_lock.hpp"
#include "editor/editor_state.hpp"
#include "editor/menu_selection.hpp"
#include "editor/product_renumber.hpp"
#include "editor/shell_frame.hpp"
#include "editor/startup.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "screens/vendor_select.hpp"
#include "tui/curses/curses_terminal.hpp"

namespace editor {

namespace {

// Start-up problems end the editor after their box, on a cleared screen.
int end_after_error(EditorState& st, tui::Ui& ui, const std::vector<std::string>& lines,
                    int exit_code) {
  error_box(st, ui, "Error", lines);
  ui.screen.clear();
  ui.refresh();
  return exit_code;
}

void choose_start_vendor(EditorState& st, tui::Ui& ui, const std::string& code) {
  if (st.fullversion) {
    if (!code.empty()) screens::Choose_Vendor(st, ui, code);
    if (st.activevendor.empty()) screens::Choose_Vendor(st, ui, "");
    return;
  }
  screens::Choose_Vendor(st, ui, catalogue::kProductsName);
  if (!st.activevendor.empty()) return;
  // A vendor file that this mode did not make: its vendors are none of the
  // single catalogue's business, so the catalogue gets its own vendor rather
  // than leaving the menus on files that were never named.
  catalogue::make_vendor_prod(st.korvdir, st.files);
  screens::Choose_Vendor(st, ui, catalogue::kProductsName);
}

}  // namespace

int run_editor_on(tui::Ui& ui, bool fullversion, const char* koraven, const std::string& code) {
  EditorState st;
  st.fullversion = fullversion;
  editor_frame(st, ui).SetColors();
  editor_frame(st, ui).ClearDesktop();

  st.korvdir = korvdir_for(fullversion, koraven);
  if (st.korvdir.empty())
    return end_after_error(st, ui, {"The KORAVEN environment variable", "is not set."}, 1);
  if (!platform::file_exists(st.korvdir + std::string(kHelpFileName)))
    return end_after_error(st, ui, {"Can't find the help file!"}, 0);

  if (!platform::file_exists(catalogue::vendor_file_name(st.korvdir)))
    catalogue::create_vendor_file(st.korvdir, st.fullversion, st.files);
  recover_data_root(st.korvdir);

  editor_frame(st, ui).banner(!st.fullversion, kDisplayVersion);

  if (catalogue::valid_vendors(st.korvdir)) {
    choose_start_vendor(st, ui, code);
  } else if (st.fullversion) {
    error_box(st, ui, "Error",
              {"There are no vendors defined!", "", "Before you can edit vendor data",
               "you must add a vendor"});
  } else {
    // Its file set binds the catalogue files; no vendor code is shown in
    // this mode, so activevendor may stay empty.
    catalogue::make_vendor_prod(st.korvdir, st.files);
  }

  for (;;) {
    st.cmd = MenuSelection(st, ui);
    if (st.cmd == cmd::Exit) break;
    run_command(st, ui, st.cmd);
  }

  renumber_changed_products(st);
  ui.screen.clear();
  ui.refresh();
  return 0;
}

int run_editor(int argc, char** argv) {
  const std::optional<bool> fullversion = fullversion_for_program(argc > 0 ? argv[0] : "");
  if (!fullversion) return 0;
  const std::string code = command_line_code(*fullversion, argc, argv);
  // Before anything is drawn: a second editor on the same root says who
  // holds it and ends.
  const std::string korvdir = korvdir_for(*fullversion, std::getenv("KORAVEN"));
  const RootLock root_lock = lock_data_root(korvdir);
  if (root_lock.refused) {
    const std::string program = platform::base_name_without_extension(argc > 0 ? argv[0] : "");
    std::fprintf(stderr, "%s\n", root_in_use_message(program, korvdir, root_lock.holder).c_str());
    return 1;
  }
  std::unique_ptr<tui::Terminal> terminal = tui::open_terminal();
  tui::Ui ui(*terminal);
  return run_editor_on(ui, *fullversion, std::getenv("KORAVEN"), code);
}

}  // namespace editor
