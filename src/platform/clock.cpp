/*
 * Gives the programs the time: now() returns the fixed DateTime when one is set, else the local
 * time from gettimeofday. The fixed value is one function-local static, read from KORV_CLOCK on
 * the first call of now() or set_clock, which then replaces it.
 */
#include "platform/clock.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/time.h>

namespace platform {

namespace {
std::optional<DateTime>& fixed_clock() {
  static std::optional<DateTime> fixed = parse_date_time(std::getenv("KORV_CLOCK"));
  return fixed;
}
}  // namespace

std::optional<DateTime> parse_date_time(const char* text) {
  if (text == nullptr) return std::nullopt;
  DateTime t;
  // Fewer than six numbers leave the rest at DateTime's defaults, so three numbers give midnight
  // of that day.
  int n = std::sscanf(text, "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                      &t.second);
  if (n < 3 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return std::nullopt;
  return t;
}

DateTime now() {
  if (fixed_clock()) return *fixed_clock();
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &tm);
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  // Microseconds to hundredths: 987654 gives 98.
  t.hundredths = static_cast<int>(tv.tv_usec / 10000);
  return t;
}

void set_clock(std::optional<DateTime> fixed) { fixed_clock() = fixed; }

}  // namespace platform
