/*
 * Lays out a report as aligned text columns for a terminal, with an optional bar after each row.
 * output_style reads the environment and the terminal once. text_report measures every cell of the
 * heading, rows and total line to size four columns. It gives the width left over to the bars only
 * when that width reaches kNarrowestBar, and it scales each bar against the largest row total.
 */
#include "sales/text_report.hpp"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/cp437.hpp"

namespace sales {

namespace {

constexpr int kGap = 2;
// Narrower than this, a bar tells nothing: the column is left out.
constexpr int kNarrowestBar = 8;
constexpr const char* kBold = "\x1b[1m";
constexpr const char* kBarColour = "\x1b[32m";
constexpr const char* kPlain = "\x1b[0m";

// Columns a UTF-8 text takes: one a character (the code page's characters
// all take one).
int columns_of(const std::string& text) {
  int n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "é" counts
  // as one column.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Only ASCII where the terminal's character set is not UTF-8.
std::string for_terminal(const std::string& utf8_text, bool utf8) {
  if (utf8) return utf8_text;
  std::string out;
  for (char c : utf8_text) {
    const auto byte = static_cast<unsigned char>(c);
    // Each multi-byte character becomes one '?' at its lead byte and its continuation bytes are
    // dropped, so the column count matches columns_of.
    if (byte < 0x80) out += c;
    else if ((byte & 0xC0) != 0x80) out += '?';
  }
  return out;
}

std::string padded_left(const std::string& text, int width) {
  // A negative pad is clamped to zero; a text wider than `width` is kept whole, not cut.
  return std::string(static_cast<std::size_t>(std::max(0, width - columns_of(text))), ' ') + text;
}

std::string padded_right(const std::string& text, int width) {
  return text + std::string(static_cast<std::size_t>(std::max(0, width - columns_of(text))), ' ');
}

std::string trimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

int positive_number(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // The whole text must be digits, and values outside 1 to 9999 give 0, which callers read as "not
  // set".
  return *end == '\0' && n > 0 && n < 10000 ? static_cast<int>(n) : 0;
}

}  // namespace

TextStyle output_style() {
  TextStyle style;
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  int width = positive_number(std::getenv("COLUMNS"));
  winsize size{};
  // $COLUMNS wins; the terminal is asked only when it is unset or invalid and standard output is a
  // terminal.
  if (width == 0 && terminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    width = size.ws_col;
  style.width = width > 0 ? width : 80;
  style.utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
  const char* no_colour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  // Colour needs a terminal, NO_COLOR unset or empty, and TERM not "dumb".
  style.colour = terminal && (no_colour == nullptr || *no_colour == '\0') &&
                 !(term != nullptr && std::strcmp(term, "dumb") == 0);
  return style;
}

std::string bar(long double value, long double largest, int cells, bool utf8) {
  if (value <= 0 || largest <= 0 || cells <= 0) return {};
  // Capped at 1, so a value above `largest` never runs past `cells`.
  const long double share = std::min<long double>(value / largest, 1);
  if (!utf8) return std::string(static_cast<std::size_t>(std::lround(share * cells)), '#');
  // At least one eighth, so a tiny positive value still shows. Example: share 0.33 and 10 cells
  // give lround(26.4) = 26 eighths, which is three full blocks and kEighths[2].
  const long eighths = std::max(1L, std::lround(share * cells * 8));
  static constexpr const char* kEighths[] = {"", "\u258F", "\u258E", "\u258D", "\u258C", "\u258B", "\u258A", "\u2589"};
  std::string out;
  for (long i = 0; i < eighths / 8; ++i) out += "\u2588";
  return out + kEighths[eighths % 8];
}

std::string text_report(const Report& report, const TextStyle& style) {
  const auto bold = [&](const std::string& text) { return style.colour ? kBold + text + kPlain : text; };
  std::vector<std::vector<std::string>> cells;  // label, transactions, total, average
  cells.push_back({period_heading(report.by), "Transactions", "Total", "Average"});
  for (const ReportRow& r : report.rows)
    cells.push_back({for_terminal(r.label, style.utf8), std::to_string(r.transactions),
                     ledger::format_cents(r.total), average_text(r)});
  cells.push_back({"Total", std::to_string(report.total.transactions), ledger::format_cents(report.total.total),
                   average_text(report.total)});
  int widths[4] = {0, 0, 0, 0};
  for (const auto& row : cells)
    for (int i = 0; i < 4; ++i) widths[i] = std::max(widths[i], columns_of(row[static_cast<std::size_t>(i)]));
  // Four gaps: three between the columns and one before the bar.
  const int used = widths[0] + widths[1] + widths[2] + widths[3] + 4 * kGap;
  // One column is left unused. Example: width 80 and column widths 10, 12, 10 and 8 give used = 48
  // and 80 − 48 − 1 = 31 bar cells.
  const int bar_cells = style.width - used - 1 >= kNarrowestBar ? style.width - used - 1 : 0;

  ledger::Cents largest = 0;
  // Only rows count, not the total line, so the largest row fills the bar; when no row is above 0,
  // bar returns nothing.
  for (const ReportRow& r : report.rows) largest = std::max(largest, r.total);

  const auto line = [&](const std::vector<std::string>& row) {
    std::string out = padded_right(row[0], widths[0]);
    for (int i = 1; i < 4; ++i) out += std::string(kGap, ' ') + padded_left(row[static_cast<std::size_t>(i)], widths[i]);
    return out;
  };
  std::string out = bold(report_title(report)) + "\n\n";
  out += bold(trimmed(line(cells.front()))) + '\n';
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    std::string text = line(cells[i + 1]);
    const std::string b = bar(static_cast<long double>(report.rows[i].total), static_cast<long double>(largest),
                              bar_cells, style.utf8);
    if (!b.empty()) text += std::string(kGap, ' ') + (style.colour ? kBarColour + b + kPlain : b);
    // Trimmed so that a row without a bar does not end in padding.
    out += trimmed(text) + '\n';
  }
  // The notice comes between the heading and the total line, which is still printed.
  if (report.rows.empty()) out += "No sales" + std::string(report.from || report.to ? " in this range" : "") + ".\n";
  out += bold(trimmed(line(cells.back()))) + '\n';
  return out;
}

}  // namespace sales
