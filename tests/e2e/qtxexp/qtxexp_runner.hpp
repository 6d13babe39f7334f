#pragma once
// Runs build/qtxexp in a data root the way a BBS event does: no arguments,
// standard output and standard error through pipes, standard input a pipe
// that never delivers anything, and a deadline so a program that waits for
// a key fails the test instead of hanging it.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "support/programs.hpp"

namespace qtxtest {

struct Run {
  bool in_time = false;
  int status = -1;  // exit code, -1 when killed by a signal
  std::string out;
  // Standard error with the Linux paths of the root's files, which the
  // program writes beside each DOS path, taken out: the messages as the
  // tests of what they say compare them. `err_as_shown` is as printed.
  std::string err, err_as_shown;
};

// `text` without the " (/root/...)" and ", /root/..." that follow a DOS
// path inside `root`.
std::string without_linux_paths(std::string text, const std::string& root);

struct RunOptions {
  std::vector<testsupport::EnvChange> env;
  // A limit on the size of files the program writes (RLIMIT_FSIZE): writes
  // beyond it fail as on a full disk.
  std::optional<long> file_size_limit;
  // A program to start qtxexp through (faketime and its arguments).
  std::vector<std::string> wrapper;
  // Arguments for qtxexp, and the folder to start it in (empty: the root).
  std::vector<std::string> args = {};
  std::string cwd = {};
};

Run run_qtxexp(const std::string& root, const RunOptions& options = {});

// Starts build/qtxexp in `root` without waiting for it: input from
// /dev/null, output and errors appended to the host file `log`.
pid_t start_qtxexp(const std::string& root, const std::vector<testsupport::EnvChange>& env, const std::string& log);
// Waits for a started run: its exit code, or 128 + the signal that ended it.
int wait_for(pid_t pid);

}  // namespace qtxtest
