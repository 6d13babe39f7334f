/*
 * Checks parse_wait_limit, which turns KORV_LOCK_WAIT's text into a WaitLimit holding a
 * millisecond duration and the text to show, or returns nothing for any text it refuses.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "qtxexp/daily_aside.hpp"

namespace {

// KORV_LOCK_WAIT: seconds, with a fraction if need be, told back as given;
// anything else is refused (a usage error), never taken for the default.
TEST(WaitLimit, SecondsAsGivenOrRefused) {
  // Unset or empty gives the 60-second default; 0.0004 seconds comes to 0 ms yet is still shown as
  // given; 86400 is the largest accepted value, so 86400.5 is already too much.
  struct Case {
    const char* text;
    long millis;  // -1: refused
    // The shown text repeats the input, leading zeros included, with "second" in the singular only
    // for 1.
    const char* shown;
  } cases[] = {
      {nullptr, 60000, "60 seconds"},
      {"", 60000, "60 seconds"},
      {"0", 0, "0 seconds"},
      {"1", 1000, "1 second"},
      {"1.5", 1500, "1.5 seconds"},
      {"0.3", 300, "0.3 seconds"},
      {"0.25", 250, "0.25 seconds"},
      {"0.0004", 0, "0.0004 seconds"},
      {"007", 7000, "007 seconds"},
      {"86400", 86400000, "86400 seconds"},
      {"86400.5", -1, ""},
      {"86401", -1, ""},
      {"99999999999999999999", -1, ""},
      {"abc", -1, ""},
      {"-1", -1, ""},
      {"+5", -1, ""},
      {"1e3", -1, ""},
      {"0x10", -1, ""},
      {"inf", -1, ""},
      {" 5", -1, ""},
      {"5 ", -1, ""},
      {"1,5", -1, ""},
      {"1.5.2", -1, ""},
      {".", -1, ""},
      {".25", -1, ""},
      {"2.", -1, ""},
      {"5s", -1, ""},
  };
  for (const Case& c : cases) {
    const char* label = c.text ? c.text : "(unset)";
    // A null pointer stands for the unset variable.
    const std::optional<qtxexp::WaitLimit> limit = qtxexp::parse_wait_limit(c.text);
    if (c.millis < 0) {
      EXPECT_FALSE(limit.has_value()) << label;
      continue;
    }
    ASSERT_TRUE(limit.has_value()) << label;
    EXPECT_EQ(limit->duration.count(), c.millis) << label;
    EXPECT_EQ(limit->shown, c.shown) << label;
  }
}

}  // namespace
