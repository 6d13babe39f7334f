#pragma once
// The name of an entry in a distribution archive, checked before anything is
// unpacked: an archive is outside input, and no entry may reach outside the
// folder it is unpacked into.
#include <string>
#include <string_view>
#include <vector>

namespace installer {

bool is_separator(char c);

struct EntryPath {
  std::vector<std::string> parts;  // the folders, then the file (unless a folder entry)
  bool folder = false;             // the entry is a folder of its own
};

// The components of a stored name (either separator; "." and empty ones
// dropped). An empty name, an absolute one (a leading separator or a drive
// letter) and one that climbs with ".." are refused: a platform::Failure
// saying which, with kInstalledWithProblems.
EntryPath split_entry(std::string_view name);

}  // namespace installer
