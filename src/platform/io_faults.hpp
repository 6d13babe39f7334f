#pragma once
// A seam for tests, in the spirit of SQLite's test VFS: every step of the file
// layer that changes what is stored (create, write, truncate, sync, rename,
// unlink) is counted here, and a test can make the n-th one fail with a
// chosen error (a full disk, an I/O error) or end the process there, as a
// kill would. Crash tests loop n over every step of an operation and check
// the files afterwards: the old state or the new one, never a mix.
//
// An end-to-end test can set the same plan for a real program through the
// environment: KORV_CRASH_AFTER=n ends it (exit status kCrashExit) at the
// step after n successful ones; KORV_FAIL_AFTER=n[:errno] fails that step;
// KORV_SIGNAL_AFTER=n[:signal] raises the signal (SIGHUP unless given)
// just before it.
#include <cstddef>

namespace platform::io_faults {

enum class Op { Create, Write, Truncate, Sync, Rename, Unlink };

// What the file layer must do with the step it is about to take.
enum class Verdict { Proceed, Fail, Crash };

// The exit status of a process ended by the seam.
inline constexpr int kCrashExit = 86;

// After `writes_ok` more successful writes, the next write fails with `err`
// (ENOSPC by default). A negative count switches failures off.
void fail_write_after(int writes_ok, int err = 28 /* ENOSPC */);
// After `steps_ok` more successful steps of any kind, the next one fails.
void fail_step_after(int steps_ok, int err = 28 /* ENOSPC */);
// After `steps_ok` more successful steps, the next one ends the process. A
// write that is ended stores the first half of its bytes first: a kill can
// tear a write, and recovery must cope with that too.
void crash_after(int steps_ok);
// After `steps_ok` more successful steps, signal `sig` is raised in this
// process just before the next step, which then goes ahead: a hang-up that
// arrives in the middle of an operation, at a chosen point.
void raise_after(int steps_ok, int sig);
// Switches every plan off and restarts the step count.
void clear();

// Steps taken since the last plan was set (or clear()): run an operation once
// to learn how many crash points it has.
int steps_taken();

// Reads KORV_CRASH_AFTER / KORV_FAIL_AFTER / KORV_SIGNAL_AFTER (see above); the programs call it
// once at start.
void plan_from_environment();

// Used by the file layer before each step. On Fail, errno holds the error.
Verdict next(Op op);
// Ends the process as a kill would: no destructors, no buffers flushed.
[[noreturn]] void crash_now();

}  // namespace platform::io_faults
