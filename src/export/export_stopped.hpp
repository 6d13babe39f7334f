#pragma once
// The export stopped before it stored any record: the table is as it was
// before the run, daily.txt and trans.seq are where they were. The message
// says why; the exit code is the program's.
#include <stdexcept>
#include <string>

namespace qtxexp {

class ExportStopped : public std::runtime_error {
 public:
  ExportStopped(const std::string& message, int exit_code)
      : std::runtime_error(message), exit_code_(exit_code) {}
  int exit_code() const { return exit_code_; }

 private:
  int exit_code_;
};

// Exit codes of the stops that are not run-time errors.
inline constexpr int kExitNoNameLeft = 1;
inline constexpr int kExitTableUnusable = 2;

}  // namespace qtxexp
