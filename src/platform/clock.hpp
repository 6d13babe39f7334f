#pragma once
// The one clock of the programs. Tests set it; the environment variable
// KORV_CLOCK ("YYYY-MM-DD HH:MM:SS") sets it for a whole program run, so
// end-to-end tests can fix the date of sequence numbers and table names.
#include <optional>

namespace platform {

struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

DateTime now();

// Fixes the clock for the calling program (nullopt: the real clock again).
void set_clock(std::optional<DateTime> fixed);

// Parses "YYYY-MM-DD HH:MM:SS" (seconds optional); nullopt when malformed.
std::optional<DateTime> parse_date_time(const char* text);

}  // namespace platform
