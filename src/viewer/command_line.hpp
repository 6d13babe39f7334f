#pragma once
// The telshow command line: its options (--utf8, --help, --version), the
// file to show, and the run that shows it.
//
//   int main(int argc, char** argv) { return platform::run_program(argc, argv, viewer::run_telshow); }
#include "platform/command_line.hpp"

namespace viewer {

// What --help shows, the exit table included.
const platform::CommandSyntax& command_syntax();

// Reads the command line and shows the file (telshow) on standard output.
// Returns kShown; a file not shown is a platform::Failure naming the reason
// for the sysop's log (kNotShown), no file named a platform::UsageError.
int run_telshow(int argc, char** argv);

}  // namespace viewer
