#pragma once
// A hang-up, Ctrl-C or a polite kill (SIGHUP, SIGINT, SIGTERM) must not cut
// a run off half-way: while an object of this type lives, they are only
// noted, and the run looks at the note where it can still stop cleanly
// (before its table is complete it undoes its records; after that it
// finishes, which takes a moment).
namespace qtxexp {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
};

// The signal noted since the object was made, or 0.
int stop_signal();

// Throws ExportStopped (exit code 128 + the signal, as a shell reports a run
// ended by one) when a signal was noted.
void throw_if_stop_requested();

// Makes the signals that cut writes short harmless: a write past a file-size
// limit fails with EFBIG (reported like a full disk) instead of SIGXFSZ
// ending the run, and a closed standard output does not end it either.
void ignore_write_signals();

}  // namespace qtxexp
