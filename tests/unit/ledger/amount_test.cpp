/*
 * Checks that amount text becomes whole cents or is refused, and that cents print with two
 * decimals and average with rounding to the nearest cent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ledger/amount.hpp"

namespace {

// Either side of the point may be empty but not both; a minus sign only in front, spaces only
// around the number, and at most two decimals. An 8-digit whole part passes while the 14-digit one
// is refused.
TEST(Amount, ReadsWhatTheCheckServiceWritesAndRefusesTheRest) {
  const struct {
    const char* text;
    std::optional<ledger::Cents> cents;
  } cases[] = {
      {"24.50", 2450},  {"8", 800},        {"8.", 800},         {".5", 50},           {"  3.05  ", 305},
      {"-3.5", -350},   {"0.00", 0},       {"12345678.99", 1234567899},
      {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
      {"$5.00", std::nullopt}, {"1,250.00", std::nullopt}, {"1.234", std::nullopt}, {"12,50", std::nullopt},
      {"5.0O", std::nullopt}, {"--5", std::nullopt}, {"5-", std::nullopt}, {"99999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ledger::amount_in_cents(c.text), c.cents) << '"' << c.text << '"';
}

TEST(Amount, PrintsTwoDecimalsAndAveragesToTheNearestCent) {
  EXPECT_EQ(ledger::format_cents(0), "0.00");
  EXPECT_EQ(ledger::format_cents(5), "0.05");
  EXPECT_EQ(ledger::format_cents(123456), "1234.56");
  EXPECT_EQ(ledger::format_cents(-5), "-0.05");
  // INT64_MIN cannot be negated within int64, so this checks that its sign and every digit still
  // print.
  EXPECT_EQ(ledger::format_cents(INT64_MIN), "-92233720368547758.08");
  EXPECT_EQ(ledger::average_cents(7345, 3), 2448);  // 24.4833
  EXPECT_EQ(ledger::average_cents(5, 2), 3);        // half a cent up
  EXPECT_EQ(ledger::average_cents(-5, 2), -3);      // and away from zero below it
  EXPECT_EQ(ledger::average_cents(100, 3), 33);
}

}  // namespace
