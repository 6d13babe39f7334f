#pragma once
// Shows one message file: its name upper-cased for every message, the file
// opened under the shared lock with the retries, read whole and printed
// with its codes.
#include <functional>
#include <string_view>

#include "viewer/code_printer.hpp"
#include "viewer/output.hpp"

namespace viewer {

inline constexpr std::string_view kLineEnd = "\r\n";

struct PrintfileSeams {
  // Waits between denied attempts (kRetryWaitMs); the default sleeps.
  std::function<void()> retry_wait;
};

// True when the file was shown; false after a message saying why not.
bool printfile(std::string_view name, CodePrinter& printer, Output& out, const PrintfileSeams& seams = {});

}  // namespace viewer
