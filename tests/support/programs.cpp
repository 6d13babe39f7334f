#include "support/programs.hpp"

#include <unistd.h>

#include <cstring>

namespace testsupport {

std::string built_program(const std::string& name) { return std::string(KORV_BUILD_DIR) + "/" + name; }

std::string source_file(const std::string& relative) {
  return std::string(KORV_SOURCE_DIR) + "/" + relative;
}

std::vector<std::string> child_environment(const std::vector<EnvChange>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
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
    if (c.second) env.push_back(c.first + "=" + *c.second);
  }
  return env;
}

}  // namespace testsupport
