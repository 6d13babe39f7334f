/*
 * Reads the wait from KORV_LOCK_WAIT, moves the day's file aside and back by rename, and waits for
 * its writers to close it. require_writer_proof asks platform::open_elsewhere once before anything
 * moves. wait_for_writers asks again and again, with growing pauses, until no writer is left, the
 * limit passes or a stop is requested. Both turn an unproved answer into ExportStopped carrying
 * the message that unproved_message builds.
 */
#include "qtxexp/daily_aside.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "qtxexp/export_stopped.hpp"
#include "qtxexp/stop_signals.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/open_elsewhere.hpp"
#include "platform/open_regular.hpp"
#include "platform/rename_no_replace.hpp"
#include "platform/runtime_error.hpp"

namespace qtxexp {

namespace {

constexpr long kDefaultWaitSeconds = 60;
constexpr long kLongestWaitSeconds = 24 * 60 * 60;

std::string parent_of(const std::string& host) {
  std::size_t slash = host.rfind('/');
  // "a/b" gives "a", "/b" gives "/", and "b" gives ".".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

std::string account_name(uid_t uid) {
  if (const passwd* pw = ::getpwuid(uid)) return pw->pw_name;
  return "uid " + std::to_string(uid);
}

// Why the run cannot tell whether `name` (the file `fd`) is still being
// written, and what the sysop can do about it.
std::string unproved_message(int fd, const std::string& name, int lease_error) {
  std::string why = "Cannot tell whether a program still writes " + name + ": ";
  struct stat st {};
  // Only a refused lease on a file whose owner can be read points to the account. Any other error
  // points to the file system.
  if ((lease_error == EACCES || lease_error == EPERM) && ::fstat(fd, &st) == 0) {
    const std::string owner = account_name(st.st_uid);
    return why + "it belongs to the account " + owner + ", and this run's account (" + account_name(::geteuid()) +
           ") may not take a lease on it without CAP_LEASE (" + std::strerror(lease_error) +
           "). Run the export as " + owner + " (User=" + owner +
           " in its service), or give it CAP_LEASE (AmbientCapabilities=CAP_LEASE in its service); see "
           "man qtxexp";
  }
  return why + "its file system gives no lease (" + std::strerror(lease_error) +
         "). Keep the QTX directory on a local file system, with leases on (sysctl fs.leases-enable=1); see "
         "man qtxexp";
}

[[noreturn]] void throw_unproved(int fd, const std::string& name, int lease_error) {
  throw ExportStopped(unproved_message(fd, name, lease_error), kExitWriterUnproved);
}

}  // namespace

std::optional<WaitLimit> parse_wait_limit(const char* text) {
  if (text == nullptr || *text == '\0')
    return WaitLimit{std::chrono::seconds(kDefaultWaitSeconds), std::to_string(kDefaultWaitSeconds) + " seconds"};
  // Whole seconds, then maybe a point and a fraction, of which three digits
  // count (the milliseconds). Read by hand: strtod would take a sign, an
  // exponent, "inf", and the locale's decimal point.
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const char* p = text;
  long seconds = 0, millis = 0;
  if (!is_digit(*p)) return std::nullopt;
  for (; is_digit(*p); ++p) {
    seconds = seconds * 10 + (*p - '0');
    // Checked at each digit, so a long run of digits stops at once instead of overflowing
    // `seconds`.
    if (seconds > kLongestWaitSeconds) return std::nullopt;
  }
  if (*p == '.') {
    // A point with no digit after it, as in "5.", is refused.
    if (!is_digit(*++p)) return std::nullopt;
    // place goes 100, 10, 1, then 0, so digits past the third add nothing: "1.2345" is 1 second
    // and 234 milliseconds.
    for (int place = 100; is_digit(*p); ++p, place /= 10) millis += (*p - '0') * place;
  }
  if (*p != '\0') return std::nullopt;
  const auto duration = std::chrono::seconds(seconds) + std::chrono::milliseconds(millis);
  // "86400" passes the digit check, but "86400.5" is more than a day and is refused here.
  if (duration > std::chrono::seconds(kLongestWaitSeconds)) return std::nullopt;
  // "1.5" gives 1500 milliseconds, shown as "1.5 seconds". Only the exact text "1" takes the
  // singular.
  return WaitLimit{duration, std::string(text) + (std::strcmp(text, "1") == 0 ? " second" : " seconds")};
}

std::optional<WaitLimit> wait_limit() { return parse_wait_limit(std::getenv("KORV_LOCK_WAIT")); }

std::string wait_limit_usage_error() {
  const char* text = std::getenv("KORV_LOCK_WAIT");
  // An unset variable shows as ''.
  return "KORV_LOCK_WAIT='" + std::string(text ? text : "") + "' is not a number of seconds from 0 to " +
         std::to_string(kLongestWaitSeconds) + " (such as 60 or 1.5)";
}

void take_aside(const std::string& daily, const std::string& aside) {
  const std::string to = platform::host_path(aside);
  platform::rename_host(platform::host_path(daily), to, daily);
}

bool put_back(const std::string& aside, const std::string& daily) {
  const std::string to = platform::host_path(daily);
  // A nonzero result leaves the day aside and returns false.
  if (platform::rename_no_replace(platform::host_path(aside), to) != 0) return false;
  // Flushed so that the day is back under its name on disk before the run goes on.
  platform::sync_dir(parent_of(to), daily);
  return true;
}

void require_writer_proof(const std::string& name) {
  const platform::UniqueFd fd = platform::open_regular_or_fail(platform::host_path(name), O_RDONLY, name);
  const platform::OpenElsewhere held = platform::open_elsewhere(fd.get());
  if (held.answer == platform::OpenElsewhere::Answer::Unproved) throw_unproved(fd.get(), name, held.lease_error);
}

void wait_for_writers(int fd, const std::string& name, const WaitLimit& limit) {
  using Clock = std::chrono::steady_clock;
  using Answer = platform::OpenElsewhere::Answer;
  const auto give_up = Clock::now() + limit.duration;
  // Pauses double from 0.5 ms up to a cap of 50 ms: 0.5, 1, 2, 4, 8, 16, 32, then 50 each time.
  auto pause = std::chrono::microseconds(500);
  for (;;) {
    const platform::OpenElsewhere held = platform::open_elsewhere(fd);
    if (held.answer == Answer::NoWriter) return;
    if (held.answer == Answer::Unproved) throw_unproved(fd, name, held.lease_error);
    throw_if_stop_requested();
    // The kernel is asked before the deadline is checked. So a limit of 0 still asks once, and a
    // writer that closes at the last moment is seen.
    if (Clock::now() >= give_up) {
      const std::string who = held.pid != 0 ? "process " + std::to_string(held.pid) : "another process";
      throw ExportStopped(name + " is still held open for writing by " + who + " after " + limit.shown +
                              " (KORV_LOCK_WAIT); its last transactions may not be written yet",
                          kExitBusy);
    }
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace qtxexp
