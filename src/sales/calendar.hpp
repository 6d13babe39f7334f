#pragma once
// Days of the proleptic Gregorian calendar, and the weeks (Monday to
// Sunday) and months a sales report groups them into.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sales {

struct Day {
  int year = 1970, month = 1, day = 1;
  auto operator<=>(const Day&) const = default;
};

// "YYYY-MM-DD" of a real day; nothing for anything else.
std::optional<Day> parse_day(std::string_view text);
// "YYYY-MM-DD".
std::string day_text(const Day& d);
// "YYYYMMDD", as a dBase date field holds it.
std::string dbase_day_text(const Day& d);

int days_in_month(int year, int month);

// Days since 1970-01-01 (negative before it), and back.
std::int64_t day_number(const Day& d);
Day day_of_number(std::int64_t n);

// The Monday of the week `d` is in.
Day monday_of(const Day& d);

}  // namespace sales
