/*
 * Converts between calendar days, their text forms and a day count from 1970-01-01, and finds the
 * Monday of a day's week. parse_day validates against days_in_month. day_number and day_of_number
 * are inverses, and monday_of goes through both.
 */
#include "sales/calendar.hpp"

#include <cstdio>

namespace sales {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // month must be 1 to 12. 1900 is not a leap year (divisible by 100 but not by 400); 2000 is.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<Day> parse_day(std::string_view t) {
  // Accepts only the exact form YYYY-MM-DD; signs, spaces and one-digit parts fail.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!is_digit(t[i])) return std::nullopt;
  auto number = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + (t[at + i] - '0');
    return v;
  };
  const Day d{number(0, 4), number(5, 2), number(8, 2)};
  // Refuses year 0000 and days that do not exist, such as 2023-02-29.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month))
    return std::nullopt;
  return d;
}

std::string day_text(const Day& d) {
  char text[16];
  // % keeps each field within its width, so the text fits the buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return text;
}

std::string dbase_day_text(const Day& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.year % 10000, d.month % 100, d.day % 100);
  return text;
}

// Howard Hinnant's days_from_civil and civil_from_days.
std::int64_t day_number(const Day& d) {
  // Years are counted from March so that the leap day falls at a year's end. For 1970-01-01: y is
  // 1969, era 4, yoe 369, mp 10, doy 306 and doe 135080, and 584388 + 135080 - 719468 gives 0.
  const std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (d.month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Day day_of_number(std::int64_t n) {
  n += 719468;
  // Floor division puts negative counts, before 1970, in the correct 400-year era.
  const std::int64_t era = (n >= 0 ? n : n - 146096) / 146097;
  const std::int64_t doe = n - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return Day{year, month, day};
}

Day monday_of(const Day& d) {
  const std::int64_t n = day_number(d);
  // 1970-01-01 was a Thursday: 3 days after a Monday.
  const std::int64_t since_monday = ((n + 3) % 7 + 7) % 7;
  return day_of_number(n - since_monday);
}

}  // namespace sales
