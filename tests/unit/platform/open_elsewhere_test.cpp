#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/open_elsewhere.hpp"
#include "platform/unique_fd.hpp"
#include "support/temp_dir.hpp"

namespace {

using Answer = platform::OpenElsewhere::Answer;

const char* name_of(Answer a) {
  switch (a) {
    case Answer::NoWriter: return "no writer";
    case Answer::Writer: return "writer";
    case Answer::Unproved: return "unproved";
  }
  return "?";
}

// Another process holds the file open as each case says; once it has
// closed, the file has no writer. Only a holder that may write counts.
TEST(OpenElsewhere, OnlyAHolderThatMayWriteIsAWriter) {
  struct Case {
    const char* label;
    int flags;
    Answer while_held;
  } cases[] = {
      {"reader (tail -f, a backup)", O_RDONLY, Answer::NoWriter},
      {"appending writer", O_WRONLY | O_APPEND, Answer::Writer},
      {"reader and writer", O_RDWR, Answer::Writer},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.write("daily.txt", "h\r\n");
    platform::UniqueFd fd(::open(dir.file("daily.txt").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(fd.valid());
    EXPECT_EQ(name_of(platform::open_elsewhere(fd.get()).answer), name_of(Answer::NoWriter)) << c.label;

    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
      const int h = ::open(dir.file("daily.txt").c_str(), c.flags);
      char ch = 'x';
      if (h < 0 || ::write(ready[1], &ch, 1) != 1 || ::read(done[0], &ch, 1) != 1) ::_exit(1);
      ::close(h);
      ::_exit(0);
    }
    char ch = 0;
    ASSERT_EQ(::read(ready[0], &ch, 1), 1);
    const platform::OpenElsewhere seen = platform::open_elsewhere(fd.get());
    EXPECT_EQ(name_of(seen.answer), name_of(c.while_held)) << c.label;
    // The writer runs under this account, so /proc names it.
    if (c.while_held == Answer::Writer) {
      EXPECT_EQ(seen.pid, holder) << c.label;
    }
    ASSERT_EQ(::write(done[1], &ch, 1), 1);
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.label;
    EXPECT_EQ(name_of(platform::open_elsewhere(fd.get()).answer), name_of(Answer::NoWriter)) << c.label;
    for (int p : {ready[0], ready[1], done[0], done[1]}) ::close(p);
  }
}

// Not the file's owner and without CAP_LEASE, a process gets no lease, and
// then no answer: not "no writer", whether or not one is there, and however
// much of /proc it may read (here its own writer's descriptors).
TEST(OpenElsewhere, WithoutALeaseTheAnswerIsUnprovedNotNoWriter) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run under another account than the file's owner";
  testsupport::TempDir dir;
  dir.write("daily.txt", "h\r\n");
  ASSERT_EQ(::chmod((dir.path() + "/..").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.file("daily.txt").c_str(), 0666), 0);
  const std::string path = dir.file("daily.txt");

  // The child reports as bits of its exit status: 1 unproved was not the
  // answer with nobody holding the file, 2 not with a writer of its own
  // account holding it, 4 the lease's refusal was not EACCES.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(64);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ::_exit(65);
    int bits = 0;
    platform::OpenElsewhere alone = platform::open_elsewhere(fd);
    if (alone.answer != Answer::Unproved) bits |= 1;
    if (alone.lease_error != EACCES) bits |= 4;
    const int w = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (w < 0) ::_exit(66);
    if (platform::open_elsewhere(fd).answer != Answer::Unproved) bits |= 2;
    ::_exit(bits);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
