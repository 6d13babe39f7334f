#pragma once
// SIGWINCH turned into something poll() can wait on: the handler writes a
// byte into a pipe. ncurses' own handling only reports a resize when its
// blocking read happens to be interrupted, which loses resizes that come
// while keys are typed; with the pipe the terminal waits on both at once.
namespace tui::resize_signal {

// Installs the handler (once) and returns the descriptor to poll for reading.
int install();
// True when the window changed size since the last call (drains the pipe).
bool take();
// Back to the default action.
void uninstall();

}  // namespace tui::resize_signal
