#pragma once
// The commands' way to a vendor's files: the data root, the vendor found by
// its code, and a table's records read a piece at a time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "korvcat/tables.hpp"

namespace korvcat {

// The vendor directory (with its separator) of `code`. A vendor that is not
// listed, or whose code is unusable, ends the command: a platform::Failure
// saying so, with exit code 1.
std::string vendor_directory(std::string_view korvdir, std::string_view code);

// The table's file in `fpath`. A missing one (a vendor directory the editor
// never finished) ends the command as vendor_directory does.
std::string table_file(const Table& table, const std::string& fpath);

// The file with a journal beside it (a change under way, or one a kill cut
// short) that governs the table's bytes: the table's own file, or for the
// category list the product file, as a change to the products may replace
// the list with them. nullopt when there is none.
std::optional<std::string> pending_change(const Table& table, const std::string& fpath);

// The record file of a table for reading only (not the category list):
// `visit` gets its whole records a piece at a time, in order, so a big file
// is never held whole. Nothing is written.
void scan_records(const Table& table, const std::string& fpath, const std::function<void(std::string_view)>& visit);

}  // namespace korvcat
