/*
 * Maps every entry under a folder to a string that records its bytes, its link target or its type,
 * so snapshots taken before and after a run can be compared.
 */
#include "support/snapshot.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::map<std::string, std::string> snapshot(const std::string& root, const std::set<std::string>& left_out) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
    // A left-out folder is still walked into, so the names below it are recorded unless they are
    // listed too.
    if (left_out.count(name) != 0) continue;
    const fs::file_status st = fs::symlink_status(e.path());
    if (fs::is_regular_file(st)) {
      entries[name] = bytes_of(e.path());
    } else if (fs::is_symlink(st)) {
      std::error_code ec;
      // The error_code form stops a dangling link from throwing; such a link counts as no file and
      // adds no bytes.
      const bool to_file = fs::is_regular_file(fs::status(e.path(), ec));
      entries[name] = "<link to " + fs::read_symlink(e.path()).string() + ">" + (to_file ? bytes_of(e.path()) : "");
    } else {
      // Folders land here too, recorded only by the number of their file type.
      entries[name] = "<type " + std::to_string(static_cast<int>(st.type())) + ">";
    }
  }
  return entries;
}

}  // namespace testsupport
