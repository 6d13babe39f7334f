#pragma once
// daily.txt is written by a program outside this system that opens it,
// appends and closes it (and may keep it open a while). A run takes the
// file out of that program's way before reading it: it renames daily.txt to
// daily.run in the same directory (one atomic step), so every later append
// makes a new daily.txt, left for the next run. Before it takes the end of
// daily.run for the end of the day, it waits until no process holds the
// file open for writing any more: an append by a writer that opened
// daily.txt before the rename still lands in daily.run, and is read with
// it. Readers never hold a run up.
#include <chrono>
#include <optional>
#include <string>

namespace qtxexp {

// How long a run waits for another run or for a writer to close daily.txt:
// KORV_LOCK_WAIT seconds, 60 by default (a big day takes a few seconds).
struct WaitLimit {
  std::chrono::milliseconds duration{};
  std::string shown;  // for messages, as given: "60 seconds", "1.5 seconds"
};

// A number of seconds as KORV_LOCK_WAIT holds it: digits with an optional
// decimal fraction, at most a day; null or empty is the default. Nothing
// when the text is no such number.
std::optional<WaitLimit> parse_wait_limit(const char* text);

// KORV_LOCK_WAIT's wait; nothing when it holds no valid number.
std::optional<WaitLimit> wait_limit();

// The usage error for an invalid KORV_LOCK_WAIT.
std::string wait_limit_usage_error();

// Renames `daily` to `aside`. Not flushed here: nothing relies on the new
// name reaching the disk before the run journal does, and the journal's
// own folder flush (the same folder) takes the rename with it.
void take_aside(const std::string& daily, const std::string& aside);

// Puts a day that was taken aside back under `daily`, unless a new `daily`
// was begun meanwhile (then it stays aside, and the next run exports it
// first). True when it was put back.
bool put_back(const std::string& aside, const std::string& daily);

// Makes sure, before anything is moved, that the kernel will tell this run
// whether the day's file `name` is open for writing (see
// platform/open_elsewhere.hpp): it will not when this account neither owns
// the file nor has CAP_LEASE, or when the file system has no leases. Then
// the run stops (ExportStopped, kExitWriterUnproved) with a message naming
// the cause and the remedies, and nothing is touched.
void require_writer_proof(const std::string& name);

// Returns once no other process holds the file `fd` open for writing. A
// stop signal, a writer that still holds it after `limit` (kExitBusy, as a
// run that waits in vain for another run), or an answer the kernel will not
// give (kExitWriterUnproved) stops the run (ExportStopped).
void wait_for_writers(int fd, const std::string& name, const WaitLimit& limit);

}  // namespace qtxexp
