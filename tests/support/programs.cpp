/*
 * Locates the build's programs, source files and tools on PATH, and prepares the environment and
 * argument arrays for execve. child_environment copies this process's environment minus every
 * changed name, then applies the changes in order. ExecArgs keeps all of these strings in one
 * vector and points argv and envp into it.
 */
#include "support/programs.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

// KORV_BUILD_DIR and KORV_SOURCE_DIR are compile-time strings, so paths do not depend on the
// current directory.
std::string built_program(const std::string& name) { return std::string(KORV_BUILD_DIR) + "/" + name; }

std::optional<std::string> find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  // When PATH is unset, the search uses /usr/bin and then /bin.
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The `<=` lets the element after the last colon be checked too. For "/a:/b", start goes 0, then
  // 3, then 6, which ends the loop.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    // An empty entry, as in "/a::/b", is skipped rather than treated as the current directory.
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::string source_file(const std::string& relative) {
  return std::string(KORV_SOURCE_DIR) + "/" + relative;
}

std::vector<std::string> child_environment(const std::vector<EnvChange>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    // An entry with no "=" keeps its whole text as the name.
    std::string name = entry.substr(0, entry.find('='));
    bool changed = false;
    for (const EnvChange& c : changes)
      if (c.first == name) changed = true;
    if (!changed) env.push_back(entry);
  }
  for (const EnvChange& c : changes) {
    // A later change of the same name wins.
    for (auto it = env.begin(); it != env.end();)
      it = it->rfind(c.first + "=", 0) == 0 ? env.erase(it) : it + 1;
    // A nullopt value only removes the name. A value removes any earlier setting and appends the
    // new one.
    if (c.second) env.push_back(c.first + "=" + *c.second);
  }
  return env;
}

ExecArgs::ExecArgs(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<EnvChange>& env) {
  strings_.push_back(program);
  strings_.insert(strings_.end(), args.begin(), args.end());
  std::vector<std::string> environment = child_environment(env);
  const std::size_t arg_count = strings_.size();
  strings_.insert(strings_.end(), environment.begin(), environment.end());
  // Pointers are taken only now that the vector no longer grows.
  for (std::size_t i = 0; i < strings_.size(); ++i) (i < arg_count ? argv_ : envp_).push_back(strings_[i].data());
  argv_.push_back(nullptr);
  envp_.push_back(nullptr);
}

int exit_code_of_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A status that is neither an exit nor a signal, such as a stop, gives -1.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace testsupport
