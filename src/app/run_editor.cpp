#include "app/run_editor.hpp"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/root_lock.hpp"
#include "catalogue/vendor_file.hpp"
#include "app/command_line.hpp"
#include "app/commands.hpp"
#include "editor/command_codes.hpp"
#include "editor/editor_state.hpp"
#include "editor/menu_selection.hpp"
#include "editor/product_renumber.hpp"
#include "editor/shell_frame.hpp"
#include "editor/startup.hpp"
#include "platform/command_line.hpp"
#include "platform/dos_path.hpp"
#include "platform/failure.hpp"
#include "platform/files.hpp"
#include "screens/vendor_select.hpp"
#include "tui/curses/curses_terminal.hpp"

namespace app {

// The editor's shell, which this start-up and command table stand on.
using namespace editor;

namespace {

// Start-up problems end the editor after their box, on a cleared screen;
// the line for standard error is printed once the terminal is restored, so
// it stays readable in the shell.
[[noreturn]] void end_after_error(EditorState& st, tui::Ui& ui, const std::vector<std::string>& lines,
                                  const std::string& line, int exit_code) {
  error_box(st, ui, "Error", lines);
  ui.screen.clear();
  ui.refresh();
  throw platform::Failure(program_name(st.fullversion), line, exit_code);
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

// What to do about a data root without its help file, for the line on
// standard error: the variables that decide where the root is.
std::string help_file_missing(const EditorState& st) {
  const std::string dos = st.korvdir + std::string(kHelpFileName);
  std::string note = "cannot find the help file " + platform::host_path(dos);
  const std::optional<char> drive = platform::drive_letter(st.korvdir);
  const std::string drive_hint =
      drive ? platform::drive_variable(*drive) + " to the directory that drive " + *drive + ": stands for" : "";
  if (!st.fullversion) return note + "; set " + drive_hint + " (the catalogue is " + dos + ")";
  note += "; set KORAVEN to the data root that holds " + std::string(kHelpFileName);
  if (drive) note += ", and " + drive_hint;
  return note;
}

}  // namespace

int run_editor_on(tui::Ui& ui, bool fullversion, const char* koraven, const std::string& code) {
  EditorState st;
  st.fullversion = fullversion;
  editor_frame(st, ui).SetColors();
  editor_frame(st, ui).ClearDesktop();

  st.korvdir = korvdir_for(fullversion, koraven);
  if (st.korvdir.empty())
    end_after_error(st, ui, {"The KORAVEN environment variable", "is not set."},
                    "KORAVEN is not set; set it to the data root, the directory that holds korv_ed.hlp", 1);
  if (!platform::file_exists(st.korvdir + std::string(kHelpFileName)))
    end_after_error(st, ui, {"Can't find the help file!"}, help_file_missing(st), 0);

  if (!platform::file_exists(catalogue::vendor_file_name(st.korvdir)))
    catalogue::create_vendor_file(st.korvdir, st.fullversion, st.files);
  catalogue::recover_data_root(st.korvdir);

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
  const platform::CommandSyntax& syntax = command_syntax(*fullversion);
  const platform::CommandLine cl = platform::parse_command_line(argc, argv, syntax, std::cout, std::cerr);
  if (cl.exit_status) return *cl.exit_status;

  std::vector<char*> args{argv[0]};
  for (const std::string& operand : cl.operands) args.push_back(const_cast<char*>(operand.c_str()));
  const std::string code = command_line_code(*fullversion, static_cast<int>(args.size()), args.data());
  // Before anything is drawn: a second editor on the same root says who
  // holds it and ends.
  const std::string korvdir = korvdir_for(*fullversion, std::getenv("KORAVEN"));
  const catalogue::RootLock root_lock = catalogue::lock_data_root(korvdir);
  if (root_lock.refused) throw catalogue::root_in_use(syntax.program, korvdir, root_lock.holder);
  std::unique_ptr<tui::Terminal> terminal = tui::open_terminal();
  tui::Ui ui(*terminal);
  return run_editor_on(ui, *fullversion, std::getenv("KORAVEN"), code);
}

}  // namespace app
