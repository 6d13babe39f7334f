/*
 * Checks how the viewer opens a message file that another program may hold locked.
 * retry_while_denied calls an attempt function again while it reports Denied, stops at Opened or
 * Failed, and calls a wait function before each late attempt. The table test pins those counts
 * exactly, and the telshow runs then hold real locks on a temporary file and compare the bytes
 * written. The wait seam only counts, so denied attempts take no time and a test can release the
 * lock at a chosen wait.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/text.hpp"
#include "support/temp_dir.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/output.hpp"
#include "viewer/shared_open.hpp"
#include "viewer/telshow.hpp"

namespace {

using viewer::OpenAttempt;

struct RetryCase {
  const char* what;
  std::vector<OpenAttempt> script;  // results of the attempts in turn; the last repeats
  bool opened;
  int denied;
  int attempts;
  int waits;
};

TEST(RetryWhileDenied, FollowsTheAttemptAndWaitingRule) {
  const auto D = OpenAttempt::Denied;
  const auto O = OpenAttempt::Opened;
  const auto F = OpenAttempt::Failed;
  // Builds n Denied results followed by last, so a case ending in Opened or Failed has n denials
  // and n + 1 attempts.
  auto denied_then = [](int n, OpenAttempt last) {
    std::vector<OpenAttempt> s(static_cast<std::size_t>(n), OpenAttempt::Denied);
    s.push_back(last);
    return s;
  };
  // The counts trace one rule: the first 11 attempts run without waiting, each later one after a
  // wait, up to 51 attempts; so always denied gives 51 attempts and 51 - 11 = 40 waits.
  const std::vector<RetryCase> cases = {
      {"opens at once", {O}, true, 0, 1, 0},
      {"other failure is not retried", {F}, false, 0, 1, 0},
      {"failure after denials ends the tries", denied_then(3, F), false, 3, 4, 0},
      {"ten denials: no waiting yet", denied_then(10, O), true, 10, 11, 0},
      {"eleven denials: the twelfth attempt waits", denied_then(11, O), true, 11, 12, 1},
      {"fifty denials, last attempt opens", denied_then(50, O), true, 50, 51, 40},
      {"always denied: 51 attempts, 40 waits", {D}, false, 51, 51, 40},
  };
  for (const RetryCase& c : cases) {
    int attempts = 0, waits = 0;
    auto outcome = viewer::retry_while_denied(
        [&] {
          // Clamping the index repeats the script's last result for every further attempt, which
          // keeps the {D} case denied to the end.
          std::size_t i = std::min(static_cast<std::size_t>(attempts), c.script.size() - 1);
          ++attempts;
          return c.script[i];
        },
        [&] { ++waits; });
    EXPECT_EQ(outcome.opened, c.opened) << c.what;
    EXPECT_EQ(outcome.denied, c.denied) << c.what;
    EXPECT_EQ(attempts, c.attempts) << c.what;
    EXPECT_EQ(waits, c.waits) << c.what;
  }
}

// Another program's lock on the message file, on a descriptor of its own.
class HeldLock {
 public:
  // F_OFD_SETLK ties the lock to this open file description rather than to the process, so the
  // viewer's own open in the same test process conflicts with it, where a per-process fcntl lock
  // would not. The call does not block: a lock it cannot take fails the test.
  HeldLock(const std::string& path, short type) {
    fd_ = ::open(path.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (fd_ < 0 || ::fcntl(fd_, F_OFD_SETLK, &lock) != 0) ADD_FAILURE() << "cannot lock " << path;
  }
  ~HeldLock() { release(); }
  // Closing the descriptor drops the lock; resetting fd_ makes a second call and the destructor do
  // nothing.
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Shown {
  int status;
  std::string bytes;
};

// Runs the viewer on one file; `on_wait` runs at each wait between denied
// attempts, which take no time here.
Shown show(const std::string& path, const std::function<void(int)>& on_wait = {}) {
  viewer::StringSink sink;
  viewer::Output out(sink);
  viewer::NoKeyWait keys;
  int waits = 0;
  // Counts each wait and hands the 1-based count to on_wait, so a test can act before a given
  // attempt.
  viewer::PrintfileSeams seams{[&] {
    ++waits;
    if (on_wait) on_wait(waits);
  }};
  int status = viewer::telshow({path}, out, keys, seams);
  return {status, sink.bytes()};
}

TEST(SharedOpen, WriteLockHeldThroughoutDeniesTheFile) {
  testsupport::TempDir dir;
  dir.write("shop.msg", "hello");
  HeldLock writer(dir.file("shop.msg"), F_WRLCK);
  Shown r = show(dir.file("shop.msg"));
  std::string name = platform::upcase(dir.file("shop.msg"));
  // Once the attempts run out, the access-denied notice and the not-found message both appear, the
  // name in capitals, and the closing reset still follows.
  EXPECT_EQ(r.bytes, "\r\n\a\r\nNOPEN: ACCESS DENIED\r\n\aFile not Found: " + name + "\r\n\x1b[0m");
  EXPECT_EQ(r.status, viewer::kNotShown);
}

TEST(SharedOpen, LateSuccessIsReportedFromTheTwentySixthDenial) {
  // Wait w comes before attempt 11 + w, so releasing there opens the file
  // after 10 + w denials.
  struct Case {
    int release_at_wait;
    int denied;
  };
  // 25 and 26 denials sit on either side of where the collision notice begins, and 50 is the last
  // denial before the final attempt opens.
  for (Case c : {Case{15, 25}, Case{16, 26}, Case{40, 50}}) {
    testsupport::TempDir dir;
    dir.write("shop.msg", "hello");
    HeldLock writer(dir.file("shop.msg"), F_WRLCK);
    Shown r = show(dir.file("shop.msg"), [&](int wait) {
      if (wait == c.release_at_wait) writer.release();
    });
    EXPECT_EQ(r.status, viewer::kShown) << c.denied;
    bool noticed = r.bytes.find("NOPEN COLLISION - File: ") != std::string::npos;
    EXPECT_EQ(noticed, c.denied >= 26) << r.bytes;
    if (noticed) {
      EXPECT_NE(r.bytes.find("SHOP.MSG Count: " + std::to_string(c.denied) + "\r\nhello"), std::string::npos)
          << r.bytes;
      EXPECT_EQ(r.bytes.substr(0, 4), "\r\n\r\n") << "the notice stands on a line of its own";
    } else {
      EXPECT_EQ(r.bytes, "\r\nhello\x1b[0m");
    }
  }
}

TEST(SharedOpen, OtherReadersDoNotDeny) {
  testsupport::TempDir dir;
  dir.write("shop.msg", "hello");
  HeldLock reader(dir.file("shop.msg"), F_RDLCK);
  int waits = 0;
  // A read lock does not conflict with the viewer's read, so the first attempt opens and no wait
  // is counted.
  Shown r = show(dir.file("shop.msg"), [&](int) { ++waits; });
  EXPECT_EQ(r.bytes, "\r\nhello\x1b[0m");
  EXPECT_EQ(waits, 0);
}

}  // namespace
