/*
 * Opens a path and keeps the descriptor only when it names a regular file, checking the type on
 * the opened descriptor itself. The throwing wrappers turn a failed open into a RuntimeError
 * naming the file, and the no-link one tells a refused symbolic link from other errors.
 */
#include "platform/open_regular.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/link_target.hpp"
#include "platform/runtime_error.hpp"

namespace platform {

namespace {

[[noreturn]] void throw_open_failure(int err, int dir, const std::string& path, const std::string& name,
                                     bool links_refused) {
  // O_NOFOLLOW meets a link with ELOOP, O_CREAT | O_EXCL with EEXIST.
  struct stat st {};
  // The path is reported as a link only when links are refused and it really is one now; an ELOOP
  // or EEXIST for any other reason falls through to the plain error.
  if (links_refused && (err == ELOOP || err == EEXIST) && ::fstatat(dir, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(st.st_mode))
    throw_link_refused(name);
  if (err == EINVAL) throw RuntimeError(EINVAL, name, "Not a regular file");
  throw_os_error(err, name);
}

}  // namespace

UniqueFd open_regular(const std::string& path, int flags, mode_t mode, int dir) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer. It is taken off again below
  // once the file is known to be regular.
  UniqueFd fd(::openat(dir, path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode));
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
  // errno is set after the close, so that the close cannot overwrite the reason the caller reads.
  if (err != 0) {
    fd.reset();
    errno = err;
  }
  return fd;
}

UniqueFd open_regular_or_fail(const std::string& host, int flags, const std::string& name) {
  UniqueFd fd = open_regular(host, flags);
  if (fd.valid()) return fd;
  throw_open_failure(errno, AT_FDCWD, host, name, false);
}

UniqueFd open_regular_no_link(const std::string& path, int flags, const std::string& name, mode_t mode, int dir) {
  UniqueFd fd = open_regular(path, flags | O_NOFOLLOW, mode, dir);
  if (fd.valid()) return fd;
  throw_open_failure(errno, dir, path, name, true);
}

}  // namespace platform
