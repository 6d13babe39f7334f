#pragma once
// A table read back from CSV into a vendor's file. Every row is checked
// before anything is written, and the file then changes in one step: the
// old records or the new ones, never a mix, across a kill or a full disk.
#include <ostream>
#include <string>
#include <string_view>

#include "korvcat/tables.hpp"

namespace korvcat {

struct ImportOptions {
  bool append = false;          // extend the file instead of replacing it
  bool add_categories = false;  // list a product's unknown category instead of refusing it
  bool cp437 = false;           // the texts are code page 437 bytes already
  bool defaults = false;        // columns the header lacks take a new record's values
  bool allow_empty = false;     // no rows may empty a file that holds records
};

// Exit status: 0 imported (one line saying so on `out`), 1 nothing changed
// (the faults of the rows on `err`). A data root an editor holds, a vendor
// or table that is not there, ends the command (a platform::Failure, 1).
int import_table(std::string_view korvdir, std::string_view code, const Table& table,
                 const std::string& csv_file, const ImportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace korvcat
