#pragma once
// The installation from start to end, in the order the sysop meets it: the
// path form, the folders, the three control-file forms on the screen; then,
// back on the console, the archives, the copy and the closing text.
//
//   InstallState st;
//   if (!run_install_screens(st, ui)) return abort_installation(stdout);
//   return install_files(st, stdout, stderr);
#include <cstdio>

#include "installer/exit_codes.hpp"
#include "installer/install_state.hpp"
#include "tui/ui.hpp"

namespace installer {

// Sets the colours, runs the path form, makes the folders and runs the
// control-file forms. False as soon as one of the forms is aborted.
bool run_install_screens(InstallState& st, tui::Ui& ui);

// Unpacks qtx.zip and docs.zip into the qtx and docs folders and copies the
// distribution's files into the installation folder. Every step that fails
// is one line on `err`; the others run all the same. Then the closing text
// on `out`. kInstalled, or kInstalledWithProblems when any step failed.
int install_files(const InstallState& st, std::FILE* out, std::FILE* err);

// "Koraven Installation Aborted." on `out`; kAborted.
int abort_installation(std::FILE* out);

// The program: the screens on the terminal, which is handed back before
// anything is written to the console.
int KorvInst(int argc, char** argv);

}  // namespace installer
