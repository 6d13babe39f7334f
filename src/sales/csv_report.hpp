#pragma once
// The report's rows for a spreadsheet: a header, a row for each period or
// vendor and the total row, amounts as plain numbers with two decimals.
#include <string>

#include "sales/report.hpp"

namespace sales {

std::string csv_report(const Report& report);

}  // namespace sales
