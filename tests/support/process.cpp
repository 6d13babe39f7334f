/*
 * Runs a program as a child with three pipes and no terminal, then captures its output. One poll
 * loop feeds standard input while draining standard output and error. It ignores SIGPIPE for its
 * duration and kills the child at the deadline. run_shell is the simpler popen path, for when only
 * the text and status are wanted.
 */
#include "support/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace testsupport {

namespace {

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

// The argument and environment arrays are built before the fork, so the child only calls dup2,
// setsid, chdir, setrlimit and execve.
ProcessResult run_process(const std::string& program, const ProcessOptions& options) {
  const ExecArgs exec(program, options.args, options.env);

  // O_CLOEXEC keeps the pipe ends out of the exec'd program. Only the dup2 copies on 0, 1 and 2
  // survive.
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    // No controlling terminal either: the program must not find one.
    ::setsid();
    // Status 126 means the folder could not be entered, and 127 means execve failed, so a test can
    // tell them apart from the program's own codes.
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
    if (options.file_size_limit) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
      const auto limit = static_cast<rlim_t>(*options.file_size_limit);
      rlimit r{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ::execve(exec.program(), exec.argv(), exec.envp());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // A non-blocking write end lets the loop write only what the pipe takes now. A full pipe then
  // cannot stall the reading of output.
  int to_child = in[1], from_out = out[0], from_err = err[0];
  ::fcntl(to_child, F_SETFL, O_NONBLOCK);
  // A program that ends without reading its input must not kill us.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);

  ProcessResult result;
  std::size_t written = 0;
  // Kept open to the end, the pipe's write end is simply never written.
  int held_input = -1;
  // Swapping sets to_child to -1, so nothing is ever written, while held_input keeps the write end
  // open until the end.
  if (options.input_never_ends) std::swap(held_input, to_child);
  // With no input, the child sees end of file at once.
  if (options.input.empty()) close_fd(to_child);
  const std::int64_t deadline = now_ms() + options.timeout_ms;
  // The loop runs until both output pipes reach end of file. poll skips descriptors already set to
  // -1.
  while (from_out >= 0 || from_err >= 0) {
    std::int64_t left = deadline - now_ms();
    if (left <= 0) {
      result.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3] = {{from_out, POLLIN, 0}, {from_err, POLLIN, 0}, {to_child, POLLOUT, 0}};
    // An interrupted poll just goes round again. Any other poll failure ends the capture.
    if (::poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
    char buf[65536];
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? from_out : from_err;
      // POLLHUP and POLLERR are read too, so a read of 0 closes the descriptor and the loop can
      // end.
      if (fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR) close_fd(fd);
    }
    if (to_child >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = ::write(to_child, options.input.data() + written, options.input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // Input is closed once all of it is written or a real write error occurs. The child then
      // reads end of file.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == options.input.size()) close_fd(to_child);
    }
  }
  // Every descriptor is closed before the wait. If the held input stayed open, a child that reads
  // its input could not end.
  close_fd(to_child);
  close_fd(held_input);
  close_fd(from_out);
  close_fd(from_err);
  ::sigaction(SIGPIPE, &old, nullptr);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exit_code = exit_code_of_status(status);
  return result;
}

// If popen fails, the result keeps status -1 and empty output.
ShellResult run_shell(const std::string& command) {
  ShellResult r;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) r.output += buf;
  r.status = ::pclose(pipe);
  return r;
}

}  // namespace testsupport
