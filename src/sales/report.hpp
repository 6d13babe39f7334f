#pragma once
// A sales report: the sales of a range of days, grouped by day, week
// (Monday to Sunday), month or vendor, with their count, total and average.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ledger/amount.hpp"
#include "sales/calendar.hpp"
#include "sales/vendor_names.hpp"

namespace sales {

enum class Grouping { Day, Week, Month, Vendor };

// "day", "week", "month", "vendor": the word of --by.
std::string grouping_name(Grouping by);
std::optional<Grouping> grouping_named(std::string_view word);

// Sales of one merchant on one day.
struct Sale {
  Day day;
  std::string merchant_id;  // code page 437
  std::uint64_t transactions = 0;
  ledger::Cents total = 0;
};

struct ReportRow {
  std::string label;  // UTF-8: "2024-12-25", "2024-12" or a vendor
  std::uint64_t transactions = 0;
  ledger::Cents total = 0;
};

struct Report {
  Grouping by = Grouping::Day;
  std::optional<Day> from, to;  // the range asked for, if any
  std::vector<ReportRow> rows;  // periods in order; vendors by total, largest first
  ReportRow total;              // labelled "Total"
  std::optional<Day> first, last;  // the earliest and latest day counted
};

Report make_report(const std::vector<Sale>& sales, Grouping by, std::optional<Day> from, std::optional<Day> to,
                   const VendorNames& names);

// "Sales by week, 2024-12-02 to 2024-12-29"; "Sales by day" alone when
// there were none and no range was asked for.
std::string report_title(const Report& report);
// The first column's heading: "Day", "Week of", "Month", "Vendor".
std::string period_heading(Grouping by);
// The average of a row, "" when it has no transactions.
std::string average_text(const ReportRow& row);

}  // namespace sales
