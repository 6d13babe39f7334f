/*
 * Handles SIGHUP, SIGINT and SIGTERM with a handler that only records a signal number in a
 * sig_atomic_t. The constructor clears that note and saves the previous actions, and the
 * destructor restores them. Other code reads the note through stop_signal or
 * throw_if_stop_requested.
 */
#include "qtxexp/stop_signals.hpp"

#include <signal.h>

#include <cstring>
#include <string>

#include "qtxexp/export_stopped.hpp"

namespace qtxexp {

namespace {

constexpr int kStopSignals[] = {SIGHUP, SIGINT, SIGTERM};
volatile sig_atomic_t noted = 0;
struct sigaction previous[3];

extern "C" void note_signal(int sig) {
  // Keeps the first signal; a later one does not overwrite it.
  if (noted == 0) noted = sig;
}

}  // namespace

StopSignals::StopSignals() {
  noted = 0;
  struct sigaction sa {};
  sa.sa_handler = note_signal;
  // SA_RESTART lets system calls interrupted by the handler resume instead of failing with EINTR.
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  for (int i = 0; i < 3; ++i) ::sigaction(kStopSignals[i], &sa, &previous[i]);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) ::sigaction(kStopSignals[i], &previous[i], nullptr);
}

int stop_signal() { return noted; }

void throw_if_stop_requested() {
  int sig = noted;
  if (sig == 0) return;
  const char* name = sigabbrev_np(sig);
  // For example, SIGINT (2) gives exit code 130 and the text "(SIGINT)".
  throw ExportStopped("Export interrupted by signal " + std::to_string(sig) + (name ? std::string(" (SIG") + name + ")" : ""),
                      128 + sig);
}

void ignore_write_signals() {
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace qtxexp
