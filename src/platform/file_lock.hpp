#pragma once
// An advisory lock on a lock file, held while the object lives. The kernel
// drops it when the holder ends, however it ends (a kill, a lost line), so a
// lock left by a dead process never blocks anybody.
//
// The lock belongs to the open file, not to the process (Linux open file
// description locks): two opens in one process exclude each other as two
// processes do, which keeps tests honest. The holder's process ID is written
// into the lock file so that the one refused can say who holds it.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <sys/types.h>

#include "platform/unique_fd.hpp"

namespace platform {

class FileLock {
 public:
  // Takes the lock on the file named (a DOS-style name, created when
  // missing) without waiting. When another holds it: nothing, and `holder`
  // (when given) receives its process ID, or 0 when that is not known yet.
  // A lock file that cannot be made or opened is a RuntimeError, and so is
  // a symbolic link or anything else that is not a regular file in its
  // place.
  static std::optional<FileLock> try_acquire(std::string_view dos_name, pid_t* holder = nullptr);
  // The same, trying again until `timeout` has passed.
  static std::optional<FileLock> acquire_within(std::string_view dos_name,
                                                std::chrono::milliseconds timeout,
                                                pid_t* holder = nullptr);

  // Gives the lock up before the object ends.
  void release() { fd_.reset(); }

 private:
  explicit FileLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

}  // namespace platform
