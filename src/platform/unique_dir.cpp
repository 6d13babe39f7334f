#include "platform/unique_dir.hpp"

#include <fcntl.h>

#include "platform/unique_fd.hpp"

namespace platform {

UniqueDir open_dir(const std::string& host) {
  return UniqueDir(::opendir(host.empty() ? "." : host.c_str()));
}

UniqueDir open_dir_at(int dirfd) {
  // fdopendir takes the descriptor over, so it is given a copy.
  UniqueFd copy(::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!copy.valid()) return {};
  UniqueDir dir(::fdopendir(copy.get()));
  if (dir.valid()) copy.release();
  return dir;
}

}  // namespace platform
