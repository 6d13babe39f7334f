#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
