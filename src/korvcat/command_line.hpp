#pragma once
// The korvcat command line: its commands (check, export, import), their
// options, and what --help says of them. run_korvcat (korvcat_run.hpp)
// reads it.
#include "platform/command_line.hpp"

namespace korvcat {

const platform::CommandSyntax& command_syntax();

}  // namespace korvcat
