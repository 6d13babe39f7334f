#pragma once
// The report as a terminal shows it: a title, one line a row with its
// count, total and average, and a bar of the total scaled to the width of
// the terminal, then the total line.
#include <string>

#include "sales/report.hpp"

namespace sales {

struct TextStyle {
  int width = 80;      // columns
  bool utf8 = true;    // block characters for the bars; else '#' and ASCII only
  bool colour = false; // the bars and headings in colour
};

// The style for standard output: its width ($COLUMNS, else the terminal's,
// else 80), the locale's character set (setlocale must have been called),
// and colour only on a terminal and without NO_COLOR.
TextStyle output_style();

std::string text_report(const Report& report, const TextStyle& style);

// A bar of `value` on a scale where `largest` fills `cells` columns: whole
// blocks and an eighth block for the rest (UTF-8), or '#' rounded to whole
// columns. Nothing for a value of 0 or below.
std::string bar(long double value, long double largest, int cells, bool utf8);

}  // namespace sales
