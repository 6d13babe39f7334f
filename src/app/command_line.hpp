#pragma once
// The editor's command line: korv_ed [VENDOR], or tova_ed, with --help and
// --version. run_editor (run_editor.hpp) reads it.
#include "platform/command_line.hpp"

namespace app {

// What --help shows in either mode (fullversion: korv_ed), the exit table
// included.
const platform::CommandSyntax& command_syntax(bool fullversion);

}  // namespace app
