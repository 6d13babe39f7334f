#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "korvcat/csv.hpp"
#include "korvcat/tables.hpp"

namespace korvcat {

// The records as CSV: the header row, then one row per record.
std::string table_csv(const Table& table, const std::vector<std::string>& records, bool cp437);
// The same for a record file's bytes (whole records).
std::string records_csv(const Table& table, std::string_view records, bool cp437);
// The rows of more records (whole records) after those already in `out`.
void append_records_csv(const Table& table, std::string_view records, bool cp437, std::string& out);

}  // namespace korvcat
