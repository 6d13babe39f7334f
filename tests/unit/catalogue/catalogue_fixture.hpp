#pragma once
// Shared pieces of the catalogue tests: a data root in a temporary folder and
// record files built from codec values.
#include <cstddef>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace cattest {

// A temporary data root; root() ends with its separator like korvdir does.
class Root {
 public:
  std::string root() const { return dir.path() + "/"; }
  std::string path(const std::string& name) const { return dir.file(name); }
  testsupport::TempDir dir;
};

// The records of a file split into strings of `size` bytes (a partial tail
// is dropped).
inline std::vector<std::string> split_records(const std::string& bytes, std::size_t size) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) out.push_back(bytes.substr(at, size));
  return out;
}

template <typename Record>
std::string join_records(const std::vector<Record>& records) {
  std::string out;
  for (const Record& r : records) out += r.encode();
  return out;
}

}  // namespace cattest
