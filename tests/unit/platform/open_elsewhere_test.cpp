#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/open_elsewhere.hpp"
#include "platform/unique_fd.hpp"
#include "support/temp_dir.hpp"

namespace {

// A writer in another process holds the file; once it closes, the file is
// this process's alone.
TEST(OpenElsewhere, SeesAWriterInAnotherProcessUntilItCloses) {
  testsupport::TempDir dir;
  dir.write("daily.txt", "h\r\n");
  platform::UniqueFd fd(::open(dir.file("daily.txt").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(fd.valid());
  EXPECT_FALSE(platform::open_elsewhere(fd.get()).open);

  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int w = ::open(dir.file("daily.txt").c_str(), O_WRONLY | O_APPEND);
    char c = 'x';
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    if (::read(done[0], &c, 1) != 1) ::_exit(1);
    ::close(w);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_TRUE(platform::open_elsewhere(fd.get()).open);
  ASSERT_EQ(::write(done[1], &c, 1), 1);
  int status = 0;
  ::waitpid(writer, &status, 0);
  EXPECT_FALSE(platform::open_elsewhere(fd.get()).open);
  for (int p : {ready[0], ready[1], done[0], done[1]}) ::close(p);
}

// Not the file's owner, a process gets no lease: the open files in /proc
// answer instead. Run as another account (so the lease is refused), with the
// writer under that account too (so its descriptors can be looked at).
TEST(OpenElsewhere, WithoutALeaseTheOpenFilesInProcAnswer) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run under another account than the file's owner";
  testsupport::TempDir dir;
  dir.write("daily.txt", "h\r\n");
  // The test's folder and the private one it sits in.
  ASSERT_EQ(::chmod((dir.path() + "/..").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.file("daily.txt").c_str(), 0666), 0);
  const std::string path = dir.file("daily.txt");

  // The child reports what it saw as bits of its exit status: 1 the lease
  // was not refused, 2 a holder was seen before the writer opened, 4 the
  // writer was not seen (or not named), 8 it was still seen after it closed.
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(64);
    // A changed account leaves the process undumpable, and its /proc
    // entries root's; the sysop's own processes are dumpable.
    ::prctl(PR_SET_DUMPABLE, 1);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ::_exit(65);
    int bits = 0;
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) bits |= 1;
    if (platform::open_elsewhere(fd).open) bits |= 2;
    int ready[2], done[2];
    if (::pipe(ready) != 0 || ::pipe(done) != 0) ::_exit(66);
    const pid_t writer = ::fork();
    if (writer < 0) ::_exit(67);
    if (writer == 0) {
      const int w = ::open(path.c_str(), O_WRONLY | O_APPEND);
      char c = 'x';
      if (w < 0 || ::write(ready[1], &c, 1) != 1 || ::read(done[0], &c, 1) != 1) ::_exit(1);
      ::close(w);
      ::_exit(0);
    }
    char c = 0;
    if (::read(ready[0], &c, 1) != 1) ::_exit(68);
    const platform::OpenElsewhere seen = platform::open_elsewhere(fd);
    if (!seen.open || seen.pid != writer) bits |= 4;
    if (::write(done[1], &c, 1) != 1) ::_exit(69);
    ::waitpid(writer, nullptr, 0);
    if (platform::open_elsewhere(fd).open) bits |= 8;
    ::_exit(bits);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
