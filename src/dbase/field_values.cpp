#include "dbase/field_values.hpp"

#include <cstring>

namespace dbase {

namespace {

constexpr int kYearsBack = 80;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at `at` (at most `max_digits` of them): its value, and
// `at` moved past it; nullopt when there is none or it is longer.
std::optional<int> digits_at(std::string_view text, std::size_t& at, std::size_t max_digits) {
  std::size_t start = at;
  int value = 0;
  while (at < text.size() && is_digit(text[at])) {
    // Past its limit the run is refused whatever its length: no value that
    // could overflow is ever formed.
    if (at - start < max_digits) value = value * 10 + (text[at] - '0');
    ++at;
  }
  std::size_t n = at - start;
  if (n == 0 || n > max_digits) return std::nullopt;
  return value;
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

std::string_view trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

struct Parts {
  int month = 0, day = 0, year = 0;
  std::size_t year_digits = 0;
};

// MM?DD?YY by position: the two separators are not looked at.
std::optional<Parts> by_position(std::string_view t) {
  if (t.size() != 8) return std::nullopt;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (!is_digit(t[i])) return std::nullopt;
  auto two = [&](std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
  return Parts{two(0), two(3), two(6), 2};
}

// M?D?YY and the like: digit runs split by one non-digit character each.
std::optional<Parts> by_separators(std::string_view t) {
  std::size_t at = 0;
  Parts p;
  auto separator = [&] {
    if (at >= t.size() || is_digit(t[at])) return false;
    ++at;
    return true;
  };
  auto month = digits_at(t, at, 2);
  if (!month || !separator()) return std::nullopt;
  auto day = digits_at(t, at, 2);
  if (!day || !separator()) return std::nullopt;
  std::size_t year_start = at;
  auto year = digits_at(t, at, 4);
  if (!year || at != t.size()) return std::nullopt;
  p.year_digits = at - year_start;
  if (p.year_digits != 2 && p.year_digits != 4) return std::nullopt;
  p.month = *month;
  p.day = *day;
  p.year = *year;
  return p;
}

}  // namespace

// Kept out of line on purpose: inlined into a loop over fields, the copies
// become string instructions that are slow for the short lengths of fields.
void put_text(char* field, std::size_t width, std::string_view text) {
  std::size_t n = text.size() < width ? text.size() : width;
  if (n != 0) std::memcpy(field, text.data(), n);
  std::memset(field + n, ' ', width - n);
}

// Out of line for the same reason.
void put_text_on_blanks(char* field, std::size_t width, std::string_view text) {
  const std::size_t n = text.size() < width ? text.size() : width;
  if (n != 0) std::memcpy(field, text.data(), n);
}

int windowed_year(int yy, int run_year) {
  int first = run_year - kYearsBack;
  int offset = ((yy - first % 100) % 100 + 100) % 100;
  return first + offset;
}

std::optional<std::string> dbase_date(std::string_view text, int run_year) {
  std::string_view t = trim(text);
  if (t.empty()) return std::string(8, ' ');
  std::optional<Parts> p = by_position(t);
  if (!p) p = by_separators(t);
  if (!p) return std::nullopt;
  int year = p->year_digits == 2 ? windowed_year(p->year, run_year) : p->year;
  if (year < 1 || p->month < 1 || p->month > 12 || p->day < 1 || p->day > days_in(year, p->month))
    return std::nullopt;
  // Written by hand: two dates a transaction, and snprintf would cost more
  // than the rest of the record.
  std::string out(8, '0');
  auto put = [&](std::size_t at, std::size_t width, int value) {
    for (std::size_t i = width; i-- > 0; value /= 10) out[at + i] = static_cast<char>('0' + value % 10);
  };
  put(0, 4, year);
  put(4, 2, p->month);
  put(6, 2, p->day);
  return out;
}

}  // namespace dbase
