#pragma once
// The qtxexp command line: its options (--root, --help, --version), the
// wait of KORV_LOCK_WAIT, and the export run they start.
//
//   int main(int argc, char** argv) { return platform::run_program(argc, argv, qtxexp::run_qtxexp); }
#include "platform/command_line.hpp"

namespace qtxexp {

// What --help shows, the exit table included.
const platform::CommandSyntax& command_syntax();

// Reads the command line and runs the export (run_export) in the data root
// it names; returns its exit code. A usage error (also a KORV_LOCK_WAIT that
// is no number of seconds) is a platform::UsageError.
int run_qtxexp(int argc, char** argv);

}  // namespace qtxexp
