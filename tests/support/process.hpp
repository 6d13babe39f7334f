#pragma once
// Runs a built program without a terminal: standard input from a string,
// standard output and error captured, with a timeout. For the console
// programs, and for proving that the screen programs refuse a
// non-terminal clearly.
//
//   testsupport::ProcessOptions o;
//   o.cwd = root.path();
//   auto r = testsupport::run_process(testsupport::built_program("qtxexp"), o);
//   EXPECT_EQ(r.exit_code, 0) << r.err;
#include <optional>
#include <string>
#include <vector>

#include "support/programs.hpp"

namespace testsupport {

struct ProcessOptions {
  std::vector<std::string> args;  // after the program name
  std::vector<EnvChange> env;     // applied to this process's environment
  std::string cwd;                // empty: the test's current directory
  std::string input;              // standard input; closed after it
  // Standard input stays open and never delivers (as at a BBS event), so a
  // program that waits for a key runs into the timeout instead of an end.
  bool input_never_ends = false;
  // A limit on the size of files the program writes (RLIMIT_FSIZE): writes
  // beyond it fail as on a full disk.
  std::optional<long> file_size_limit;
  int timeout_ms = 30000;         // then the program is killed (a last guard: a loaded machine is slow)
};

struct ProcessResult {
  int exit_code = -1;   // 128 + signal when a signal ended it
  bool timed_out = false;
  std::string out;      // standard output
  std::string err;      // standard error
};

ProcessResult run_process(const std::string& program, const ProcessOptions& options = {});

// Runs `command` through the shell (add 2>&1 to take its errors too).
struct ShellResult {
  int status = -1;     // as pclose gives it; -1 when it could not start
  std::string output;  // its standard output
};
ShellResult run_shell(const std::string& command);

}  // namespace testsupport
