#pragma once
// Where the built programs are, and the environment end-to-end tests give them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The path of a program of the build ("korv_keys" -> <build>/korv_keys).
std::string built_program(const std::string& name);
// The absolute path of a tool found on PATH ("man" -> /usr/bin/man), or
// nothing when it is not installed.
std::optional<std::string> find_on_path(const std::string& name);
// A file of the source tree ("data/x" -> <source>/data/x).
std::string source_file(const std::string& relative);

// An environment change for a child: set a variable, or (nullopt) remove it.
using EnvChange = std::pair<std::string, std::optional<std::string>>;

// This process's environment with `changes` applied, as "NAME=value" strings.
std::vector<std::string> child_environment(const std::vector<EnvChange>& changes);

// The argument and environment arrays of execve, made before the fork (the
// child may not allocate): the program, then `args`; this process's
// environment with `env` applied.
class ExecArgs {
 public:
  ExecArgs(const std::string& program, const std::vector<std::string>& args,
           const std::vector<EnvChange>& env);
  ExecArgs(const ExecArgs&) = delete;
  ExecArgs& operator=(const ExecArgs&) = delete;

  const char* program() const { return strings_.front().c_str(); }
  char* const* argv() const { return argv_.data(); }
  char* const* envp() const { return envp_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> argv_, envp_;
};

// The exit code of a waitpid status: the program's own, or 128 + the signal
// that ended it, as a shell reports it.
int exit_code_of_status(int status);

}  // namespace testsupport
