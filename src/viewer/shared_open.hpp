#pragma once
// Opening a message file for reading while no one may write it. Linux has no
// share modes: the file is opened and a shared (read) advisory lock taken;
// a program holding a write lock on it denies the open, as a DOS program
// with the file open for writing in deny-write mode did.
#include <functional>
#include <string>

#include "platform/unique_fd.hpp"

namespace viewer {

enum class OpenAttempt { Opened, Denied, Failed };

inline constexpr int kMaxOpenAttempts = 51;
// Denied attempts after which each further attempt waits first.
inline constexpr int kDeniedBeforeWaiting = 11;
inline constexpr int kRetryWaitMs = 50;
// From this many denied attempts on, a late success is worth a notice.
inline constexpr int kCollisionNotice = 26;

struct RetryOutcome {
  bool opened = false;
  int denied = 0;  // attempts that were denied before the outcome
};

// The retry rule on its own: attempts while they are denied, at most
// kMaxOpenAttempts in all, waiting before each attempt once
// kDeniedBeforeWaiting have been denied. A failure other than a denial
// ends the attempts at once.
RetryOutcome retry_while_denied(const std::function<OpenAttempt()>& attempt, const std::function<void()>& wait);

struct SharedOpen {
  OpenAttempt attempt = OpenAttempt::Failed;
  // On Opened: open for reading, holding the shared lock (closing it
  // releases the lock).
  platform::UniqueFd fd;
};

// One attempt on a host path.
SharedOpen try_open_shared(const std::string& host_name);

}  // namespace viewer
