/*
 * Renames with renameat2 and RENAME_NOREPLACE, after first asking the fault seam, which may fail
 * the step with its planned errno or end the process before anything moves.
 */
#include "platform/rename_no_replace.hpp"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

#include "platform/io_faults.hpp"

namespace platform {

int rename_no_replace(const std::string& from, const std::string& to) {
  switch (io_faults::next(io_faults::Op::Rename)) {
    case io_faults::Verdict::Proceed: break;
    case io_faults::Verdict::Fail: return errno;
    case io_faults::Verdict::Crash: io_faults::crash_now();
  }
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

}  // namespace platform
