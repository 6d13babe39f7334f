/*
 * Groups sales into report rows. make_report keys each sale in the asked range by its grouping and
 * sums the sales into an ordered map. It then moves the rows out in key order and sorts vendor
 * rows by total. The title, heading and average helpers word the result for the text, CSV and HTML
 * outputs alike.
 */
#include "sales/report.hpp"

#include <algorithm>
#include <map>

#include "platform/text.hpp"

namespace sales {

namespace {

// Listed in the same order as Grouping, so the enum's value indexes this array and grouping_named
// maps a word back to its value.
constexpr const char* kGroupings[] = {"day", "week", "month", "vendor"};

// The key rows are gathered and ordered by: periods by their first day
// (as text, which sorts as the days do), vendors by merchant ID.
std::string key_of(const Sale& s, Grouping by) {
  switch (by) {
    case Grouping::Day:
      return day_text(s.day);
    case Grouping::Week:
      // A sale on a Wednesday falls under the Monday two days before.
      return day_text(monday_of(s.day));
    case Grouping::Month:
      // The first seven characters of the day text: the year and the month.
      return day_text(s.day).substr(0, 7);
    case Grouping::Vendor:
      // Upcased and trimmed, so one merchant's sales gather in one row whatever their case or
      // trailing blanks.
      return platform::upcase(platform::trim_blanks(s.merchant_id));
  }
  return {};
}

}  // namespace

std::string grouping_name(Grouping by) { return kGroupings[static_cast<int>(by)]; }

std::optional<Grouping> grouping_named(std::string_view word) {
  for (int i = 0; i < 4; ++i)
    if (word == kGroupings[i]) return static_cast<Grouping>(i);
  return std::nullopt;
}

Report make_report(const std::vector<Sale>& sales, Grouping by, std::optional<Day> from, std::optional<Day> to,
                   const VendorNames& names) {
  Report report;
  report.by = by;
  report.from = from;
  report.to = to;
  report.total.label = "Total";
  std::map<std::string, ReportRow> rows;
  for (const Sale& s : sales) {
    // A sale outside the asked range counts nowhere: not in a row, not in the total, and not in
    // first or last.
    if ((from && s.day < *from) || (to && *to < s.day)) continue;
    ReportRow& row = rows[key_of(s, by)];
    // The label comes from the first sale of the group; for a vendor it is the name that names
    // gives.
    if (row.label.empty()) row.label = by == Grouping::Vendor ? names.label(s.merchant_id) : key_of(s, by);
    row.transactions += s.transactions;
    row.total += s.total;
    report.total.transactions += s.transactions;
    report.total.total += s.total;
    if (!report.first || s.day < *report.first) report.first = s.day;
    if (!report.last || *report.last < s.day) report.last = s.day;
  }
  for (auto& [key, row] : rows) {
    // A run of a day without sales is a day; it is no vendor.
    if (by == Grouping::Vendor && row.transactions == 0 && row.total == 0) continue;
    report.rows.push_back(std::move(row));
  }
  if (by == Grouping::Vendor)
    std::stable_sort(report.rows.begin(), report.rows.end(), [](const ReportRow& a, const ReportRow& b) {
      // Largest total first; equal totals are ordered by label.
      return a.total != b.total ? a.total > b.total : a.label < b.label;
    });
  return report;
}

std::string report_title(const Report& r) {
  std::string title = "Sales by " + grouping_name(r.by);
  // The asked range wins over the days actually counted.
  const std::optional<Day> first = r.from ? r.from : r.first;
  const std::optional<Day> last = r.to ? r.to : r.last;
  if (first && last) return title + ", " + day_text(*first) + " to " + day_text(*last);
  if (first) return title + ", from " + day_text(*first);
  if (last) return title + ", up to " + day_text(*last);
  return title;
}

std::string period_heading(Grouping by) {
  switch (by) {
    case Grouping::Day:
      return "Day";
    case Grouping::Week:
      return "Week of";
    case Grouping::Month:
      return "Month";
    case Grouping::Vendor:
      return "Vendor";
  }
  return {};
}

std::string average_text(const ReportRow& row) {
  return row.transactions == 0 ? std::string() : ledger::format_cents(ledger::average_cents(row.total, row.transactions));
}

}  // namespace sales
