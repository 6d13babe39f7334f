#include "tui/curses/resize_signal.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tui::resize_signal {

namespace {

// The pipe is the handler's only state; it is made once and kept.
int pipe_fds[2] = {-1, -1};

extern "C" void on_winch(int) {
  int saved = errno;
  char b = 1;
  [[maybe_unused]] ssize_t n = ::write(pipe_fds[1], &b, 1);  // a full pipe already says "resized"
  errno = saved;
}

}  // namespace

int install() {
  if (pipe_fds[0] < 0 && ::pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
  struct sigaction sa {};
  sa.sa_handler = on_winch;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &sa, nullptr);
  return pipe_fds[0];
}

bool take() {
  if (pipe_fds[0] < 0) return false;
  bool any = false;
  char buf[64];
  while (::read(pipe_fds[0], buf, sizeof buf) > 0) any = true;
  return any;
}

void uninstall() {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGWINCH, &sa, nullptr);
  take();
}

}  // namespace tui::resize_signal
