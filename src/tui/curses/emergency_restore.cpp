/*
 * Keeps the terminal's line settings and the bytes that undo its screen modes in plain static
 * data, so the signal handlers and hang_up can restore the terminal and leave without calling into
 * ncurses. remember_line_settings and arm fill that data before the handlers go in; disarm puts
 * back the default actions and resets fd, after which restore_now does nothing.
 */
#include "tui/curses/emergency_restore.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace tui::emergency {

namespace {

// Filled before the handlers are installed and never changed while they are:
// the handler reads plain data only.
struct Saved {
  int fd = -1;
  termios line{};
  bool have_line = false;
  std::array<char, 256> undo{};
  std::size_t undo_len = 0;
};
Saved saved;

constexpr std::array<int, 4> kSignals{SIGHUP, SIGTERM, SIGINT, SIGQUIT};

void restore_now() {
  if (saved.fd < 0) return;
  std::size_t done = 0;
  while (done < saved.undo_len) {
    // The loop copes with partial writes; the undo bytes go to standard output, while the line
    // settings go back to the remembered descriptor.
    ssize_t n = ::write(STDOUT_FILENO, saved.undo.data() + done, saved.undo_len - done);
    if (n <= 0) break;  // the terminal is gone: nothing left to restore on it
    done += static_cast<std::size_t>(n);
  }
  if (saved.have_line) ::tcsetattr(saved.fd, TCSANOW, &saved.line);
}

extern "C" void on_signal(int sig) {
  restore_now();
  ::_exit(exit_code_for_signal(sig));
}

}  // namespace

void remember_line_settings(int tty_fd) {
  saved.fd = tty_fd;
  saved.have_line = ::tcgetattr(tty_fd, &saved.line) == 0;
}

void arm(const std::string& undo_bytes) {
  // At most 256 undo bytes are kept; a longer string is cut at that length.
  saved.undo_len = std::min(undo_bytes.size(), saved.undo.size());
  std::memcpy(saved.undo.data(), undo_bytes.data(), saved.undo_len);

  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  // Every handled signal is blocked while the handler runs, so a second one cannot break into a
  // restore halfway.
  for (int sig : kSignals) sigaddset(&sa.sa_mask, sig);
  for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
}

void disarm() {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
  saved.fd = -1;
}

void hang_up() {
  restore_now();
  ::_exit(exit_code_for_signal(SIGHUP));
}

}  // namespace tui::emergency
