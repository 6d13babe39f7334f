#include "platform/io_faults.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform::io_faults {

namespace {
struct Plan {
  int writes_left = -1;  // writes until a write fails
  int write_err = 0;
  int steps_left = -1;   // steps until a step fails or crashes
  int step_err = 0;
  bool crash = false;
  int signal = 0;  // raised instead of failing, once
  int taken = 0;
};
Plan& plan() {
  static Plan p;
  return p;
}

// "n" or "n:err"; false when the text is not that.
bool parse_count(const char* text, int& count, int& err) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  if (end == text || n < 0 || n > 1000000000) return false;
  count = static_cast<int>(n);
  if (*end == ':') {
    const char* e = end + 1;
    long code = std::strtol(e, &end, 10);
    if (end == e || code <= 0 || code > 255) return false;
    err = static_cast<int>(code);
  }
  return *end == '\0';
}
}  // namespace

void fail_write_after(int writes_ok, int err) {
  plan() = Plan{};
  plan().writes_left = writes_ok;
  plan().write_err = err;
}

void fail_step_after(int steps_ok, int err) {
  plan() = Plan{};
  plan().steps_left = steps_ok;
  plan().step_err = err;
}

void crash_after(int steps_ok) {
  plan() = Plan{};
  plan().steps_left = steps_ok;
  plan().crash = true;
}

void raise_after(int steps_ok, int sig) {
  plan() = Plan{};
  plan().steps_left = steps_ok;
  plan().signal = sig;
}

void clear() { plan() = Plan{}; }

int steps_taken() { return plan().taken; }

void plan_from_environment() {
  int count = 0, err = 28;
  if (parse_count(std::getenv("KORV_CRASH_AFTER"), count, err)) {
    crash_after(count);
  } else if (parse_count(std::getenv("KORV_FAIL_AFTER"), count, err)) {
    fail_step_after(count, err);
  } else if (int sig = SIGHUP; parse_count(std::getenv("KORV_SIGNAL_AFTER"), count, sig)) {
    raise_after(count, sig);
  }
}

Verdict next(Op op) {
  Plan& p = plan();
  if (op == Op::Write && p.writes_left >= 0) {
    if (p.writes_left == 0) {
      errno = p.write_err;
      return Verdict::Fail;
    }
    --p.writes_left;
  }
  if (p.steps_left == 0 && p.signal != 0) {
    const int sig = p.signal;
    p.signal = 0;
    p.steps_left = -1;
    // To the process, not this thread: a thread that writes in the
    // background blocks signals, and the one that acts on them gets it.
    ::kill(::getpid(), sig);
  }
  if (p.steps_left == 0) {
    if (p.crash) return Verdict::Crash;
    errno = p.step_err;
    return Verdict::Fail;
  }
  if (p.steps_left > 0) --p.steps_left;
  ++p.taken;
  return Verdict::Proceed;
}

void crash_now() { ::_exit(kCrashExit); }

}  // namespace platform::io_faults
