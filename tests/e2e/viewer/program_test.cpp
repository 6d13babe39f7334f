// The built program as a BBS starts it: arguments, standard output through a
// pipe, standard input a pipe that nobody writes to, and the exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.hpp"

namespace {

struct Finished {
  bool in_time = false;
  int status = -1;
  std::string out;
};

// Runs build/telshow; a run that outlives the deadline is killed and
// reported, so a viewer that waits for a key fails instead of hanging.
Finished run_telshow(const std::vector<std::string>& args, const std::function<void()>& in_child = {}) {
  int out_pipe[2], in_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(in_pipe) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::dup2(in_pipe[0], STDIN_FILENO);
    ::close(out_pipe[0]);
    ::close(out_pipe[1]);
    ::close(in_pipe[0]);
    ::close(in_pipe[1]);
    if (in_child) in_child();
    std::string program = std::string(KORV_BUILD_DIR) + "/telshow";
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(in_pipe[0]);  // the write end stays open: input never ends

  Finished result;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char buf[4096];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{out_pipe[0], POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    ssize_t n = ::read(out_pipe[0], buf, sizeof buf);
    if (n <= 0) {
      result.in_time = true;
      break;
    }
    result.out.append(buf, static_cast<std::size_t>(n));
  }
  if (!result.in_time) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(out_pipe[0]);
  ::close(in_pipe[1]);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(TelshowProgram, ExitStatusTellsWhetherTheFileWasShown) {
  testsupport::TempDir dir;
  dir.write("shop.msg", "\x01h\x01yhi");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"no argument", {}, 2, "Usage: TELSHOW {filename.msg}\r\n"},
      {"shown", {dir.file("shop.msg")}, 0, "\r\n\x1b[1m\x1b[33mhi\x1b[0m"},
      {"missing", {"nothere.msg"}, 1, "\r\nFile not Found: NOTHERE.MSG\r\n\x1b[0m"},
  };
  for (const Case& c : cases) {
    Finished r = run_telshow(c.args);
    ASSERT_TRUE(r.in_time) << c.what;
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
  }
}

TEST(TelshowProgram, PauseCodeNeverWaitsWithoutTerminal) {
  testsupport::TempDir dir;
  dir.write("pause.msg", "one\x01pTwo\x01P");
  Finished r = run_telshow({dir.file("pause.msg")});
  ASSERT_TRUE(r.in_time) << "the viewer waited for a key on a pipe";
  EXPECT_EQ(r.out, "\r\noneTwo\x1b[0m");
  EXPECT_EQ(r.status, 0);
}

TEST(TelshowProgram, LongMessageArrivesWhole) {
  testsupport::TempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\r\n";
  dir.write("long.msg", text);
  Finished r = run_telshow({dir.file("long.msg")});
  ASSERT_TRUE(r.in_time);
  EXPECT_EQ(r.out, "\r\n" + text + "\x1b[0m");
}

#if defined(__SANITIZE_ADDRESS__)
#define KORV_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORV_NO_ADDRESS_LIMIT 1
#endif
#endif

// A message larger than the memory the viewer may use is shown whole: it is
// read and printed a piece at a time.
TEST(TelshowProgram, MessageLargerThanItsMemoryIsShownWhole) {
#ifdef KORV_NO_ADDRESS_LIMIT
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
  testsupport::TempDir dir;
  const std::string line = "Shop at the shop, open day and night\r\n";
  std::string text;
  text.reserve(96u << 20);
  while (text.size() < (96u << 20)) text += line;
  dir.write("huge.msg", text);
  Finished r = run_telshow({"huge.msg"}, [&] {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
    rlimit limit{64L << 20, 64L << 20};
    ::setrlimit(RLIMIT_AS, &limit);
  });
  ASSERT_TRUE(r.in_time);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.size(), text.size() + 6);
  EXPECT_TRUE(r.out == "\r\n" + text + "\x1b[0m");
#endif
}

// Text with a code every few bytes, as a busy message has: every code byte
// in turn (colours, cursor moves, a Ctrl-A as a code byte, the pause).
std::string coloured(std::size_t size) {
  std::string text;
  for (int i = 0; text.size() < size; ++i)
    text += std::string("\x01") + static_cast<char>(1 + i % 255) + "text " + std::to_string(i) + "\r\n";
  return text;
}

TEST(TelshowProgram, ShowsWhatAPipeHoldsToItsEnd) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  // Written and closed before the viewer opens it.
  const std::string text = "hello\r\n\x01rred";
  ASSERT_EQ(::write(pipe_fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(pipe_fds[1]);
  Finished r = run_telshow({"/dev/stdin"}, [&] { ::dup2(pipe_fds[0], STDIN_FILENO); });
  ::close(pipe_fds[0]);
  ASSERT_TRUE(r.in_time);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\r\nhello\r\n\x1b[31mred\x1b[0m");
}

TEST(TelshowProgram, DashShowsStandardInput) {
  testsupport::TempDir dir;
  dir.write("in.msg", "hello\r\n\x01rred\x01pmore");
  Finished r = run_telshow({"-"}, [&] {
    const int fd = ::open(dir.file("in.msg").c_str(), O_RDONLY);
    if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0) ::_exit(126);
  });
  ASSERT_TRUE(r.in_time) << "a pause waited for a key on the message's own input";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\r\nhello\r\n\x1b[31mredmore\x1b[0m");
}

TEST(TelshowProgram, ShowsWhatAFifoDeliversAsAFileWithTheSameBytes) {
  testsupport::TempDir dir;
  const std::string text = coloured(3 << 20);  // far more than a pipe holds
  dir.write("same.msg", text);
  Finished from_file = run_telshow({dir.file("same.msg")});
  ASSERT_TRUE(from_file.in_time);

  const std::string fifo = dir.file("shop.msg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The writer comes late and writes in odd pieces, so codes are split
  // between reads.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int fd = ::open(fifo.c_str(), O_WRONLY);
    for (std::size_t at = 0; fd >= 0 && at < text.size(); at += 4099)
      if (::write(fd, text.data() + at, std::min<std::size_t>(4099, text.size() - at)) < 0) break;
    if (fd >= 0) ::close(fd);
  });
  Finished from_fifo = run_telshow({fifo});
  writer.join();
  ASSERT_TRUE(from_fifo.in_time);
  EXPECT_EQ(from_fifo.status, 0);
  EXPECT_EQ(from_fifo.out.size(), from_file.out.size());
  EXPECT_TRUE(from_fifo.out == from_file.out) << "the FIFO's text differs from the file's";
}

TEST(TelshowProgram, AFifoWithoutAWriterIsGivenUpWithAMessage) {
  testsupport::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("none.msg").c_str(), 0644), 0);
  Finished r = run_telshow({"none.msg"}, [&] {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
  });
  ASSERT_TRUE(r.in_time) << "the viewer hung on a FIFO nobody writes to";
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\r\nNo one writes to NONE.MSG (waited 3 seconds)\r\n\x1b[0m");
}

}  // namespace
