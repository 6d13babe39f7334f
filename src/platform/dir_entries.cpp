#include "platform/dir_entries.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.hpp"
#include "platform/unique_fd.hpp"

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
  // fdopendir takes the descriptor over; the caller keeps its own.
  UniqueFd copy(::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!copy.valid()) return {};
  DIR* dir = ::fdopendir(copy.get());
  if (dir == nullptr) return {};
  copy.release();
  std::string found = match_nocase(dir, name);
  ::closedir(dir);
  return found;
}

}  // namespace platform
