#pragma once
// daily.txt is written by a program outside this system that opens it,
// appends and closes it (and may keep it open a while). A run takes the
// file out of that program's way before reading it: it renames daily.txt to
// daily.run in the same directory (one atomic step), so every later append
// makes a new daily.txt, left for the next run. Before it takes the end of
// daily.run for the end of the day, it waits until no process holds the
// file open any more: an append by a writer that opened daily.txt before the
// rename still lands in daily.run, and is read with it.
#include <chrono>
#include <string>

namespace qtxexp {

// How long a run waits for another run or for a writer to close daily.txt:
// KORV_LOCK_WAIT seconds, 60 by default (a big day takes a few seconds).
std::chrono::milliseconds wait_limit();

// Renames `daily` to `aside`; the rename is flushed to the directory.
void take_aside(const std::string& daily, const std::string& aside);

// Puts a day that was taken aside back under `daily`, unless a new `daily`
// was begun meanwhile (then it stays aside, and the next run exports it
// first). True when it was put back.
bool put_back(const std::string& aside, const std::string& daily);

// Returns once no other process holds the file `fd` open (see
// platform/open_elsewhere.hpp). A stop signal, or a writer that still holds
// it after wait_limit(), stops the run (ExportStopped; the latter with
// EAGAIN, as a run that waits in vain for another run).
void wait_for_writers(int fd, const std::string& name);

}  // namespace qtxexp
