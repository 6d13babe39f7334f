#pragma once
// Shows one message file: its name upper-cased for every message, the file
// opened under the shared lock with the retries, read to its end piece by
// piece and printed with its codes as it comes (a message of any size needs
// no more memory than one piece).
//
// A pipe or a FIFO (`telshow /dev/stdin`, a named pipe) has no writer to
// lock out: it is opened without the lock and read the same way. Opening a
// FIFO waits for a writer as cat does, but only for kWriterWaitMs: a caller
// must not sit before a door that never ends; then a message says so.
#include <functional>
#include <string_view>

#include "viewer/code_printer.hpp"
#include "viewer/output.hpp"

namespace viewer {

inline constexpr std::string_view kLineEnd = "\r\n";

inline constexpr int kWriterWaitMs = 3000;

// The name that stands for standard input, as for cat.
inline constexpr std::string_view kStandardInput = "-";

struct PrintfileSeams {
  // Waits between denied attempts (kRetryWaitMs); the default sleeps.
  std::function<void()> retry_wait;
  // How long opening a FIFO waits for a writer.
  int writer_wait_ms = kWriterWaitMs;
};

// True when the file was shown; false after a message saying why not.
// kStandardInput shows standard input to its end.
bool printfile(std::string_view name, CodePrinter& printer, Output& out, const PrintfileSeams& seams = {});

}  // namespace viewer
