#include "platform/dir_entries.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.hpp"
#include "platform/unique_dir.hpp"

namespace platform {

std::string match_nocase(DIR* dir, std::string_view name) {
  std::string found;
  ::rewinddir(dir);
  while (dirent* e = ::readdir(dir)) {
    std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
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

}  // namespace platform
