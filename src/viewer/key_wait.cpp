#include "viewer/key_wait.hpp"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace viewer {

bool TerminalKeyWait::interactive() const { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

void TerminalKeyWait::wait_for_key() {
  if (!interactive()) return;
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  // Signals off as well: Ctrl-C at the prompt is a key like any other, and
  // the program cannot be killed while the terminal is in raw mode.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  // A function key arrives as a whole escape sequence: one read takes it all,
  // so its tail does not end the next pause as well.
  char keys[32];
  ssize_t n;
  do {
    n = ::read(STDIN_FILENO, keys, sizeof keys);
  } while (n < 0 && errno == EINTR);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace viewer
