#pragma once
// What each exit status of qtxexp means: the list --help prints, which the
// manual page and the README are tested against.
#include <vector>

#include "platform/command_line.hpp"

namespace qtxexp {

const std::vector<platform::ExitStatus>& exit_table();

}  // namespace qtxexp
