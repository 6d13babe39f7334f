/*
 * Builds the CSV text: a header naming the grouping, then one row for each report row and the
 * total row, all through the same row lambda.
 */
#include "sales/csv_report.hpp"

#include "platform/csv.hpp"

namespace sales {

std::string csv_report(const Report& report) {
  std::string out;
  platform::append_csv_row(out, {grouping_name(report.by), "transactions", "total", "average"});
  auto row = [&](const ReportRow& r) {
    platform::append_csv_row(out, {r.label, std::to_string(r.transactions), ledger::format_cents(r.total), average_text(r)});
  };
  for (const ReportRow& r : report.rows) row(r);
  row(report.total);
  return out;
}

}  // namespace sales
