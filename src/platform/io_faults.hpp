#pragma once
// A seam for tests: make the n-th following write of the file layer fail with
// a chosen error, to prove that a full disk or an I/O error loses nothing.
namespace platform::io_faults {

// After `writes_ok` more successful writes, the next write fails with `err`
// (ENOSPC by default). A negative count switches failures off.
void fail_write_after(int writes_ok, int err = 28 /* ENOSPC */);
void clear();

// Used by the file layer: true (with errno set) when this write must fail.
bool next_write_fails();

}  // namespace platform::io_faults
