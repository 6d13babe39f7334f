/*
 * Renders a Report as one self-contained HTML page: an inline style sheet, an SVG bar chart of the
 * rows' totals when there are rows, and a table whose footer holds the total row. Every text taken
 * from the report passes through html_escaped before it goes into the page. The chart is drawn in
 * its own units and stretched to the width and height the style sheet gives it.
 */
#include "sales/html_report.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/command_line.hpp"

namespace sales {

namespace {

// The chart's own units: bars 10 apart and 8 wide, 100 high at the most.
constexpr int kBarStep = 10;
constexpr int kBarWidth = 8;
constexpr int kChartHeight = 100;
// A few bars must not each fill a third of a wide screen: the chart is at
// most this wide a bar.
constexpr double kMostEmPerBar = 3;

// The .by-vendor rule lets vendor names wrap, while all other cells stay on one line.
constexpr const char* kStyle =
    "body{font-family:system-ui,-apple-system,\"Segoe UI\",Roboto,sans-serif;margin:0 auto;max-width:60em;"
    "padding:.5em 1em;color:#1b1b1b;background:#fff;line-height:1.4}"
    "h1{font-size:1.4em;margin:.4em 0}"
    "p{margin:.3em 0 1em}"
    "figure{margin:0 0 1em}"
    ".chart{display:block;width:100%;height:12em;border-bottom:1px solid #888}"
    ".bar{fill:#2f6db5}"
    ".rows{overflow-x:auto}"
    "table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums}"
    "th,td{padding:.3em .6em;text-align:right;border-bottom:1px solid #ddd;white-space:nowrap}"
    "th:first-child{text-align:left}"
    ".by-vendor th:first-child{white-space:normal}"
    "figcaption{display:flex;justify-content:space-between;gap:1em;font-size:.85em;color:#555}"
    "thead th{border-bottom:2px solid #444}"
    "tbody th{font-weight:normal}"
    "tfoot th,tfoot td{font-weight:bold;border-top:2px solid #444;border-bottom:none}"
    "@media (max-width:30em){body{padding:.3em .5em}table{font-size:.9em}th,td{padding:.3em .2em}}";

std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string t = text;
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t;
}

// Called only when there are rows, since the caption reads the first and last row.
std::string chart(const Report& report) {
  ledger::Cents largest = 0;
  for (const ReportRow& r : report.rows) largest = std::max(largest, r.total);
  const std::size_t bars = report.rows.size();
  // Four bars, for example, make a figure at most 12em wide.
  std::string out = "<figure style=\"max-width:" + number_text(static_cast<double>(bars) * kMostEmPerBar) + "em\">\n";
  // The viewBox is bars times 10 wide and 100 high; with preserveAspectRatio none, it is stretched
  // to the figure's size in both directions.
  out += "<svg class=\"chart\" viewBox=\"0 0 " + std::to_string(bars * kBarStep) + " " +
         std::to_string(kChartHeight) +
         "\" preserveAspectRatio=\"none\" role=\"img\" aria-label=\"Bar chart of the totals by " +
         grouping_name(report.by) + "\" xmlns=\"http://www.w3.org/2000/svg\">\n";
  for (std::size_t i = 0; i < bars; ++i) {
    // A negative total is drawn as a bar with no height.
    const ledger::Cents total = std::max<ledger::Cents>(report.rows[i].total, 0);
    // For example, a total of 5000 cents against a largest of 20000 gives height 25 and y 75. When
    // the largest total is zero, every bar is flat and nothing is divided by zero.
    const double height = largest > 0 ? static_cast<double>(total) * kChartHeight / static_cast<double>(largest) : 0;
    // The offset of 1 centres the 8-wide bar in its 10-wide step, so bar 2 starts at x 21.
    out += "<rect class=\"bar\" x=\"" + std::to_string(i * kBarStep + (kBarStep - kBarWidth) / 2) + "\" y=\"" +
           number_text(kChartHeight - height) + "\" width=\"" + std::to_string(kBarWidth) + "\" height=\"" +
           number_text(height) + "\"/>\n";
  }
  out += "</svg>\n";
  // The first and last bar's period under the chart, as plain text that a
  // text browser shows too; vendors are named in the table.
  if (report.by != Grouping::Vendor) {
    out += "<figcaption><span>" + html_escaped(report.rows.front().label) + "</span>";
    if (bars > 1) out += "<span>" + html_escaped(report.rows.back().label) + "</span>";
    out += "</figcaption>\n";
  }
  return out + "</figure>\n";
}

std::string table_row(const ReportRow& r) {
  return "<tr><th scope=\"row\">" + html_escaped(r.label) + "</th><td>" + std::to_string(r.transactions) + "</td><td>" +
         ledger::format_cents(r.total) + "</td><td>" + average_text(r) + "</td></tr>\n";
}

}  // namespace

// Replaces five characters, which covers element text and attributes in either kind of quote; all
// other bytes, UTF-8 included, pass through unchanged.
std::string html_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string html_report(const Report& report, const std::string& made) {
  const std::string title = html_escaped(report_title(report));
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      title + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n<p>" +
      std::to_string(report.total.transactions) + " transactions, " + ledger::format_cents(report.total.total) +
      " in all. Made " + html_escaped(made) + " by korvsales " + std::string(platform::release_version()) +
      ".</p>\n";
  if (!report.rows.empty()) out += chart(report);
  // The table's class is "by-" plus the grouping's name, so the by-vendor style rule applies only
  // to a vendor report.
  out += "<div class=\"rows\">\n<table class=\"by-" + grouping_name(report.by) + "\">\n<thead><tr><th scope=\"col\">" + html_escaped(period_heading(report.by)) +
         "</th><th scope=\"col\">Transactions</th><th scope=\"col\">Total</th><th scope=\"col\">Average</th></tr>"
         "</thead>\n<tbody>\n";
  for (const ReportRow& r : report.rows) out += table_row(r);
  // With no rows there is no chart and a single "No sales." row, but the total row still goes in
  // the footer.
  if (report.rows.empty()) out += "<tr><td colspan=\"4\">No sales.</td></tr>\n";
  out += "</tbody>\n<tfoot>\n" + table_row(report.total) + "</tfoot>\n</table>\n</div>\n</body>\n</html>\n";
  return out;
}

}  // namespace sales
