#pragma once
// The korv_demo_root command line: the folder to make the demo data root
// in (scripts/demo.sh starts the editor on it), and the run that makes it.
//
//   int main(int argc, char** argv) { return platform::run_program(argc, argv, demo::run_demo_root); }
#include "platform/command_line.hpp"

namespace demo {

const platform::CommandSyntax& command_syntax();

// Reads the command line and makes the demo root: the editor's vendors and
// control files (app::make_demo_root) and a fortnight of sales. A root
// that is there already is left as it is. No DIRECTORY is a
// platform::UsageError; a shipped file that is missing a platform::Failure.
int run_demo_root(int argc, char** argv);

}  // namespace demo
