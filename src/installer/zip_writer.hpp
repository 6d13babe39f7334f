#pragma once
// Writes zip archives: the distribution's qtx.zip and docs.zip at build time,
// and archives of any shape for the tests of the unpacker.
#include <string>
#include <vector>

namespace installer {

struct ZipEntry {
  enum class Kind { File, Directory, Symlink };
  std::string name;   // as stored: bytes, either separator
  std::string bytes;  // a file's content; a symbolic link's target
  Kind kind = Kind::File;
};

// Writes a new archive at the host path `archive` holding `entries` in
// order, every entry stamped with one fixed date so that the same files
// always make the same archive. A RuntimeError when it cannot be written.
void write_zip(const std::string& archive, const std::vector<ZipEntry>& entries);

}  // namespace installer
