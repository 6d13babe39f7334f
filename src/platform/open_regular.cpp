#include "platform/open_regular.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime_error.hpp"

namespace platform {

UniqueFd open_regular(const std::string& host, int flags) {
  UniqueFd fd(::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) return fd;
  struct stat st {};
  int err = 0;
  if (::fstat(fd.get(), &st) != 0)
    err = errno;
  else if (S_ISDIR(st.st_mode))
    err = EISDIR;
  else if (!S_ISREG(st.st_mode))
    err = EINVAL;
  // On a regular file the flag changes nothing, but reads and writes are
  // meant to wait as they always did.
  else if (::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0)
    err = errno;
  if (err != 0) {
    fd.reset();
    errno = err;
  }
  return fd;
}

UniqueFd open_regular_or_fail(const std::string& host, int flags, const std::string& name) {
  UniqueFd fd = open_regular(host, flags);
  if (fd.valid()) return fd;
  if (errno == EINVAL) throw RuntimeError(EINVAL, name, "Not a regular file");
  throw_os_error(errno, name);
}

}  // namespace platform
