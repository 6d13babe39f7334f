#pragma once
// The korvinst command line: no operands, --help and --version, and the
// installation they start.
//
//   int main(int argc, char** argv) { return platform::run_program(argc, argv, installer::run_korvinst); }
#include "platform/command_line.hpp"

namespace installer {

// What --help shows: the drives and the distribution folder, the exit table.
const platform::CommandSyntax& command_syntax();

// Reads the command line and runs the installation (KorvInst); returns its
// exit code (installer/exit_codes.hpp).
int run_korvinst(int argc, char** argv);

}  // namespace installer
