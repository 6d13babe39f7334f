#pragma once
// What a folder holds, to prove that a run which must touch nothing touched
// nothing.
#include <map>
#include <set>
#include <string>

namespace testsupport {

// Every entry below the host folder `root`, by its name relative to it: a
// regular file by its bytes, a symbolic link by where it leads (and the
// bytes of a regular file there), anything else by its type; a FIFO is never
// opened. Names in `left_out` are passed over (a lock file that stays once
// made, whoever then runs).
std::map<std::string, std::string> snapshot(const std::string& root, const std::set<std::string>& left_out = {});

}  // namespace testsupport
