/*
 * Finds directory entries by name the DOS way, without regard to letter case, and lists a folder's
 * names. entry_nocase checks the exact name with one fstatat and scans the whole directory through
 * match_nocase only when that misses.
 */
#include "platform/dir_entries.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos_path.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"
#include "platform/unique_dir.hpp"

namespace platform {

std::string match_nocase(DIR* dir, std::string_view name) {
  std::string found;
  ::rewinddir(dir);
  while (dirent* e = ::readdir(dir)) {
    std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    // Byte order picks the winner: when "README" and "readme" both match "ReadMe", "README" is
    // kept because 'R' sorts before 'r'.
    if (equal_nocase(entry, name) && (found.empty() || entry < found)) found = entry;
  }
  return found;
}

std::string entry_nocase(int dirfd, std::string_view name) {
  const std::string exact(name);
  struct stat st {};
  if (::fstatat(dirfd, exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return exact;
  const UniqueDir dir = open_dir_at(dirfd);
  if (!dir.valid()) return {};
  return match_nocase(dir.get(), name);
}

std::vector<std::string> entry_names(std::string_view dos_dir) {
  const std::string name(dos_dir);
  const std::string host = host_path(dos_dir);
  const UniqueDir dir = open_dir(host);
  if (!dir.valid()) throw_os_error(errno, name);
  std::vector<std::string> names;
  // readdir returns null both at the end and on an error; errno is cleared before each call so
  // that only a real error leaves it set.
  errno = 0;
  while (const dirent* e = ::readdir(dir.get())) {
    const std::string_view entry = e->d_name;
    if (entry != "." && entry != "..") names.emplace_back(entry);
    errno = 0;
  }
  const int err = errno;
  if (err != 0) throw_os_error(err, name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
