#include "viewer/shared_open.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace viewer {

RetryOutcome retry_while_denied(const std::function<OpenAttempt()>& attempt, const std::function<void()>& wait) {
  RetryOutcome outcome;
  for (int tries = 0; tries < kMaxOpenAttempts; ++tries) {
    if (outcome.denied >= kDeniedBeforeWaiting) wait();
    switch (attempt()) {
      case OpenAttempt::Opened: outcome.opened = true; return outcome;
      case OpenAttempt::Failed: return outcome;
      case OpenAttempt::Denied: ++outcome.denied; break;
    }
  }
  return outcome;
}

SharedOpen try_open_shared(const std::string& host_name) {
  platform::UniqueFd fd(::open(host_name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!fd.valid()) return {};
  struct stat st {};
  // DOS cannot open a directory as a file; Linux can, and only fails later.
  if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
  // An open-file-description lock: it conflicts with a write lock of any
  // holder, this process included, and goes when the descriptor is closed.
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  if (::fcntl(fd.get(), F_OFD_SETLK, &lock) != 0 && (errno == EAGAIN || errno == EACCES))
    return {OpenAttempt::Denied, {}};
  // Any other locking failure (a file system without locks) is no denial:
  // the file is read unlocked, as on a machine without share support.
  return {OpenAttempt::Opened, std::move(fd)};
}

}  // namespace viewer
