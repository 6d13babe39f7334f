// The file layer's fault seam and the advisory lock: what crash tests and the
// one-writer rules of the programs stand on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/file_lock.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text_file.hpp"
#include "storage/record_file.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

using platform::io_faults::clear;

// A file that cannot be opened reads as "<missing>", so an absent file compares unequal to any
// contents, empty ones included.
std::string slurp(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "<missing>";
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

// Each of the operation's four file calls counts as one step of the seam.
TEST(CrashSeam, CountsEveryStepAndEndsTheProcessAtTheChosenOne) {
  testsupport::TempDir dir;
  std::string name = dir.path() + "/recs.dat";
  auto operation = [&] {
    auto f = storage::RecordFile::create(name, 4);  // create
    f.write_range(0, "AAAABBBB");                    // write
    f.truncate(1);                                   // truncate
    f.sync();                                        // sync
  };
  // Resets the step count and any chosen fault, so only this operation's steps are counted.
  clear();
  operation();
  EXPECT_EQ(platform::io_faults::steps_taken(), 4);
  clear();

  // Crashing at each step leaves exactly the steps before it done; a crash
  // at the write tears it in half.
  const char* expected[] = {"<missing>", "AAAA", "AAAABBBB", "AAAA"};
  for (int n = 0; n < 4; ++n) {
    ::unlink(name.c_str());
    // The crash ends only the child; its exit status comes back here and the file is checked from
    // this process.
    int status = testsupport::run_in_child([&] {
      platform::io_faults::crash_after(n);
      operation();
    });
    EXPECT_EQ(status, platform::io_faults::kCrashExit) << "step " << n;
    EXPECT_EQ(slurp(name), expected[n]) << "step " << n;
  }
}

// Fails the very next step, the truncate, which throws with EIO as its exit code; count() still
// finds both 4-byte records, so the failed truncate did not shorten the file.
TEST(CrashSeam, FailsTheChosenStepWithItsError) {
  testsupport::TempDir dir;
  std::string name = dir.path() + "/recs.dat";
  auto f = storage::RecordFile::create(name, 4);
  f.write_range(0, "AAAABBBB");
  platform::io_faults::fail_step_after(0, EIO);
  try {
    f.truncate(1);
    ADD_FAILURE() << "truncate went through";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.exit_code(), EIO);
  }
  clear();
  EXPECT_EQ(f.count(), 2u);
}

// The link is relative, found from its own directory. After the replace it is still a link and the
// target holds the new text, so the new file is not put at the link's name.
TEST(ReplaceFile, WritesThroughASymbolicLinkAndKeepsIt) {
  testsupport::TempDir dir;
  std::string target = dir.path() + "/shared.ctl";
  std::string link = dir.path() + "/QTX.CTL";
  {
    FILE* f = std::fopen(target.c_str(), "wb");
    std::fputs("old\r\n", f);
    std::fclose(f);
  }
  ASSERT_EQ(::symlink("shared.ctl", link.c_str()), 0);
  platform::replace_file(link, "new\r\n");
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(slurp(target), "new\r\n");
}

// Six crash points cover every step of a replace; whichever one ends the child, the name holds the
// whole old text or the whole new text, never a mix or nothing.
TEST(ReplaceFile, AKillAtAnyStepLeavesTheOldFileOrTheNewOne) {
  testsupport::TempDir dir;
  std::string name = dir.path() + "/cats.txt";
  for (int n = 0; n < 6; ++n) {
    {
      FILE* f = std::fopen(name.c_str(), "wb");
      std::fputs("old\r\n", f);
      std::fclose(f);
    }
    testsupport::run_in_child([&] {
      platform::io_faults::crash_after(n);
      platform::replace_file(name, "brand new text\r\n");
    });
    std::string now = slurp(name);
    EXPECT_TRUE(now == "old\r\n" || now == "brand new text\r\n") << "step " << n << ": " << now;
  }
}

// A second try in the holder's own process is refused and gives the holder's pid through the
// pointer; after release the lock can be taken again.
TEST(FileLock, ASecondHolderIsRefusedAndToldWhoHoldsIt) {
  testsupport::TempDir dir;
  std::string name = dir.path() + "/korv.lck";
  auto first = platform::FileLock::try_acquire(name);
  ASSERT_TRUE(first);
  pid_t holder = -1;
  EXPECT_FALSE(platform::FileLock::try_acquire(name, &holder));
  EXPECT_EQ(holder, ::getpid());
  first->release();
  EXPECT_TRUE(platform::FileLock::try_acquire(name));
}

// The child exits 9 while holding the lock, 1 only if it could not take it; once the child is gone
// the parent gets the lock without waiting.
TEST(FileLock, ALockOfADeadProcessNeverBlocks) {
  testsupport::TempDir dir;
  std::string name = dir.path() + "/korv.lck";
  int status = testsupport::run_in_child([&] {
    auto lock = platform::FileLock::try_acquire(name);
    if (!lock) ::_exit(1);
    ::_exit(9);  // ends without releasing, as a kill would
  });
  ASSERT_EQ(status, 9);
  EXPECT_TRUE(platform::FileLock::try_acquire(name));
}

// The child writes to the pipe only after taking the lock, so the parent's read returns once the
// lock is held. The child then keeps it 200 ms and exits, and acquire_within must wait that out
// inside its 30 seconds.
TEST(FileLock, AcquireWithinWaitsForTheHolderToLetGo) {
  testsupport::TempDir dir;
  std::string name = dir.path() + "/korv.lck";
  int pipefd[2];
  ASSERT_EQ(::pipe(pipefd), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    auto lock = platform::FileLock::try_acquire(name);
    char c = 'x';
    (void)!::write(pipefd[1], &c, 1);
    ::usleep(200 * 1000);
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(pipefd[0], &c, 1), 1);
  EXPECT_TRUE(platform::FileLock::acquire_within(name, std::chrono::seconds(30)));
  int status;
  ::waitpid(pid, &status, 0);
  ::close(pipefd[0]);
  ::close(pipefd[1]);
}

}  // namespace
