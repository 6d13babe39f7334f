#pragma once
// The installer's exit codes: every step done; aborted by the sysop on one
// of the forms; done, but some step failed (each failure named on
// standard error). A folder that cannot be made is a run-time error.
namespace installer {

inline constexpr int kInstalled = 0;
inline constexpr int kAborted = 1;
inline constexpr int kInstalledWithProblems = 3;

}  // namespace installer
