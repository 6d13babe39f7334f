#pragma once
// A vendor's table written out as CSV: the header row of the column names,
// then one row per record.
#include <string>

#include "korvcat/tables.hpp"

namespace korvcat {

// Writes the table of the vendor directory `fpath` to `out_fd` a piece at
// a time, so a file of any size goes out without being held whole. Nothing
// is written to the vendor's files, and a table with a change under way
// (pending_change) is not read: a Failure says so.
void export_csv(const Table& table, const std::string& fpath, bool cp437, int out_fd);

}  // namespace korvcat
