#pragma once
// The export stopped before it stored any record: the table is as it was
// before the run, the day's transactions and trans.seq are where they were.
// The message says why; the exit code is the program's.
#include <string>

#include "platform/failure.hpp"

namespace qtxexp {

class ExportStopped : public platform::Failure {
 public:
  ExportStopped(const std::string& message, int exit_code) : platform::Failure("qtxexp", message, exit_code) {}
};

// Exit codes of the stops that are not run-time errors (the table of
// --help: exit_table.cpp). Those above 2 are numbers no operating-system
// error of a file step takes, but 11, EAGAIN's, and 13: a file denied to
// the run's account is EACCES too, and wants the same look at the accounts.
inline constexpr int kExitNoNameLeft = 1;
inline constexpr int kExitTableUnusable = 2;
// Another run holds the QTX directory, or the writer of daily.txt still
// holds it open, after the wait: nothing was stored; a later try may work.
inline constexpr int kExitBusy = 11;
// The kernel will not tell the run whether a program still writes
// daily.txt (another account's file, no lease): nothing was stored.
inline constexpr int kExitWriterUnproved = 13;
// The transactions are stored, but lines were set aside in daily.bad (see
// classify_line).
inline constexpr int kExitLinesSetAside = 65;
// The run journal names a file a run cannot make: nothing was done.
inline constexpr int kExitJournalRefused = 77;
// A directory named in qtx.ctl (or by --root) does not exist.
inline constexpr int kExitSettings = 78;

}  // namespace qtxexp
