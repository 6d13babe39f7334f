#pragma once
// Leaving the terminal usable when the program is ended from outside:
// SIGHUP (the SSH connection dropped), SIGTERM, SIGINT. A signal handler may
// not call into ncurses, so the bytes that undo our terminal modes and the
// saved line settings are prepared beforehand and the handler only writes
// them, restores the line settings and exits.
#include <string>

namespace tui::emergency {

// Remembers the line settings of `tty_fd`; call before ncurses changes them.
void remember_line_settings(int tty_fd);
// Remembers the bytes that undo the screen modes and installs the handlers.
void arm(const std::string& undo_bytes);
// Uninstalls the handlers (the terminal was restored the normal way).
void disarm();

// The terminal went away (end of input, an I/O error): restore what can be
// restored and end the program at once, with the exit status of a hang-up.
[[noreturn]] void hang_up();

// The exit code of a program ended by signal `sig` (the shell's 128 + sig).
constexpr int exit_code_for_signal(int sig) { return 128 + sig; }

}  // namespace tui::emergency
