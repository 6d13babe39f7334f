#pragma once
// The main program of the catalogue editor.
//
//   int main(int argc, char** argv) {
//     return platform::run_program(argc, argv, app::run_editor);
//   }
#include <string>

#include "tui/ui.hpp"

namespace app {

// Decides the mode from the name the program was started under; any name
// but KORV_ED and TOVA_ED ends at once with 0, before the terminal is
// touched. Then reads the options (--help, --version), opens the terminal
// and runs the editor.
int run_editor(int argc, char** argv);

// Start-up from the colour scheme on, the vendor choice and the command loop,
// on a terminal that is already open (tests hand in a script). `koraven` is
// the environment's KORAVEN (nullptr when unset); `code` the command line's
// vendor code. Returns the exit code of a normal end. A start-up problem
// that ends the editor shows its box, clears the screen and throws a
// platform::Failure: one line for standard error (the path tried and the
// variable to set) and the exit code, 1 for a missing KORAVEN, 0 for a
// missing help file.
int run_editor_on(tui::Ui& ui, bool fullversion, const char* koraven, const std::string& code);

}  // namespace app
