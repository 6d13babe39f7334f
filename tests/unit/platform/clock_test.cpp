// The one clock: real, or fixed by tests and by KORV_CLOCK.
#include "platform/clock.hpp"

#include <gtest/gtest.h>

namespace {

// Each valid case also gives every field, a date alone giving midnight; hundredths are listed but
// never compared.
TEST(Clock, ParsesTheFixedClock) {
  struct Case {
    const char* text;
    bool valid;
    platform::DateTime t;
  };
  const Case cases[] = {
      {"2024-02-29 13:45:07", true, {2024, 2, 29, 13, 45, 7, 0}},
      {"1999-12-31", true, {1999, 12, 31, 0, 0, 0, 0}},
      {"2024-13-01 00:00:00", false, {}},
      {"2024-00-10", false, {}},
      {"2024-01-32", false, {}},
      {"yesterday", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<platform::DateTime> t = platform::parse_date_time(c.text);
    ASSERT_EQ(t.has_value(), c.valid);
    if (!t) continue;
    EXPECT_EQ(t->year, c.t.year);
    EXPECT_EQ(t->month, c.t.month);
    EXPECT_EQ(t->day, c.t.day);
    EXPECT_EQ(t->hour, c.t.hour);
    EXPECT_EQ(t->minute, c.t.minute);
    EXPECT_EQ(t->second, c.t.second);
  }
  // A null pointer gives no time rather than a fault.
  EXPECT_FALSE(platform::parse_date_time(nullptr).has_value());
}

TEST(Clock, TestsCanFixItAndLetItGo) {
  // A fixed clock returns exactly what was set, hundredths included; nullopt lets the real clock
  // back, whose fields are only checked to be in range.
  platform::set_clock(platform::DateTime{2001, 9, 8, 7, 6, 5, 4});
  platform::DateTime t = platform::now();
  EXPECT_EQ(t.year, 2001);
  EXPECT_EQ(t.second, 5);
  EXPECT_EQ(t.hundredths, 4);
  platform::set_clock(std::nullopt);
  t = platform::now();
  EXPECT_GE(t.year, 2024);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_LT(t.hundredths, 100);
}

}  // namespace
