/*
 * Drives the installer from start to end. The screens fill an InstallState and make the folders;
 * once the terminal is released, the archives are unpacked and the files copied, with plain
 * console output. Every step of install_files adds its failures to one shared Problems list and
 * prints only the lines it added, so later steps still run after one fails. The exit code tells
 * apart an aborted form, a clean install and an install with failed steps.
 */
#include "installer/install_run.hpp"

#include <memory>
#include <string>

#include "installer/closing_text.hpp"
#include "installer/copy_files.hpp"
#include "installer/distribution_folder.hpp"
#include "installer/get_paths.hpp"
#include "installer/install_tree.hpp"
#include "installer/installer_forms.hpp"
#include "installer/unpack.hpp"
#include "tui/curses/curses_terminal.hpp"
#include "widgets/screen_frame.hpp"

namespace installer {

namespace {

void print_lines(std::FILE* out, const std::vector<std::string>& lines, const char* prefix = "") {
  for (const std::string& line : lines) std::fprintf(out, "%s%s\n", prefix, line.c_str());
  std::fflush(out);
}

}  // namespace

bool run_install_screens(InstallState& st, tui::Ui& ui) {
  widgets::Frame frame(ui, widgets::FrameMode::installer());
  frame.ClearDesktop();
  frame.SetColors();
  Get_Paths(st, ui);
  if (st.aborted) return false;
  make_install_tree(st.dest);
  // The three forms run in this order and stop at the first one that sets aborted.
  // make_install_tree runs before them so the control files they load and save have a folder in
  // st.dest.
  for (auto form : {Edit_QTX, Edit_QTXSEND, Edit_FIDO}) {
    form(st, ui);
    if (st.aborted) return false;
  }
  return true;
}

int install_files(const InstallState& st, std::FILE* out, std::FILE* err) {
  Problems problems;
  // Each step notes the list's size before it runs, so it prints only its own new problems, each
  // prefixed with "korvinst: ".
  auto step = [&](auto&& run) {
    const std::size_t before = problems.size();
    run();
    print_lines(err, Problems(problems.begin() + static_cast<std::ptrdiff_t>(before), problems.end()),
                "korvinst: ");
  };
  step([&] { unpack_archive(st.source + kQtxArchive, st.dest + "qtx", problems); });
  step([&] { unpack_archive(st.source + kDocsArchive, st.dest + "docs", problems); });
  step([&] { copy_folder_files(st.source, st.dest, problems); });

  print_lines(out, closing_lines(st.dest));
  print_lines(out, shell_lines(st.dest));
  return problems.empty() ? kInstalled : kInstalledWithProblems;
}

int abort_installation(std::FILE* out) {
  std::fprintf(out, "Koraven Installation Aborted.\n");
  std::fflush(out);
  return kAborted;
}

int KorvInst(int, char**) {
  map_drive_a_to_distribution();
  InstallState st;
  bool completed = false;
  {
    std::unique_ptr<tui::Terminal> terminal = tui::open_terminal();
    tui::Ui ui(*terminal);
    completed = run_install_screens(st, ui);
    ui.screen.clear();
    ui.refresh();
  }  // the terminal is the shell's again: what follows is plain console text
  if (!completed) return abort_installation(stdout);
  return install_files(st, stdout, stderr);
}

}  // namespace installer
