#pragma once
// The end of daily.txt's part in a run. The program outside this system
// that writes daily.txt may append transactions while a run reads it; they
// must not go with the file. So the bytes the run stored are removed, and
// whatever was appended after them stays, under the file's first line, for
// the next run.
#include <string>

#include "export/daily_reader.hpp"

namespace qtxexp {

// After the records of the first `read.size` bytes of daily.txt are stored
// on disk: deletes daily.txt when nothing was appended since, or replaces it
// (atomically) by its first line and the appended bytes.
//
// `open_fd` is daily.txt as the run read it, still open: it is the file
// only while the name still leads to it. Without it (a run finished after a
// restart) daily.txt counts as the file read only when it begins with the
// very bytes read. Any other daily.txt (the outside program made a new one)
// is left alone, and so is a missing one. Failures are run-time errors.
void consume_daily(const std::string& dos_name, const DailyRead& read, int open_fd = -1);

}  // namespace qtxexp
