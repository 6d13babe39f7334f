#pragma once
#include <string>
#include <vector>

#include "korvcat/csv.hpp"
#include "korvcat/tables.hpp"

namespace korvcat {

// The records as CSV: the header row, then one row per record.
std::string table_csv(const Table& table, const std::vector<std::string>& records, bool cp437);

}  // namespace korvcat
