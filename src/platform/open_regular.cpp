#include "platform/open_regular.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime_error.hpp"

namespace platform {

int open_regular(const std::string& host, int flags) {
  const int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0)
    err = errno;
  else if (S_ISDIR(st.st_mode))
    err = EISDIR;
  else if (!S_ISREG(st.st_mode))
    err = EINVAL;
  // On a regular file the flag changes nothing, but reads and writes are
  // meant to wait as they always did.
  else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    err = errno;
  if (err != 0) {
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

int open_regular_or_fail(const std::string& host, int flags, const std::string& name) {
  const int fd = open_regular(host, flags);
  if (fd >= 0) return fd;
  if (errno == EINVAL) throw RuntimeError(EINVAL, name, "Not a regular file");
  throw_os_error(errno, name);
}

}  // namespace platform
