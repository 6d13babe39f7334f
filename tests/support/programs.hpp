#pragma once
// Where the built programs are, and the environment end-to-end tests give them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The path of a program of the build ("korv_keys" -> <build>/korv_keys).
std::string built_program(const std::string& name);
// A file of the source tree ("data/x" -> <source>/data/x).
std::string source_file(const std::string& relative);

// An environment change for a child: set a variable, or (nullopt) remove it.
using EnvChange = std::pair<std::string, std::optional<std::string>>;

// This process's environment with `changes` applied, as "NAME=value" strings.
std::vector<std::string> child_environment(const std::vector<EnvChange>& changes);

}  // namespace testsupport
