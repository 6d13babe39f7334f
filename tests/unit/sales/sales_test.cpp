/*
 * Tests the sales helpers: calendar day arithmetic, finding a table's day from its name and last
 * update, the index of transaction IDs, and the bars drawn by the text and HTML reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "sales/calendar.hpp"
#include "sales/html_report.hpp"
#include "sales/table_day.hpp"
#include "sales/text_report.hpp"
#include "sales/transaction_ids.hpp"

namespace {

using sales::Day;

TEST(Calendar, EveryDayOfFourHundredYearsRoundTripsAndWeeksStartOnMonday) {
  const std::int64_t first = sales::day_number({1900, 1, 1});
  Day expected{1900, 1, 1};
  // 146097 days is one full 400-year Gregorian cycle, so every leap-year rule is crossed at least
  // once.
  for (std::int64_t n = first; n < first + 146097; ++n) {
    const Day d = sales::day_of_number(n);
    // ASSERT stops at the first wrong day instead of reporting thousands of them.
    ASSERT_EQ(d, expected) << n;
    ASSERT_EQ(sales::day_number(d), n);
    // The expected day is advanced by hand with days_in_month, apart from the conversion being
    // tested.
    expected.day++;
    if (expected.day > sales::days_in_month(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
  const struct {
    Day day, monday;
  } weeks[] = {{{2024, 12, 29}, {2024, 12, 23}},  // a Sunday
               {{2024, 12, 30}, {2024, 12, 30}},  // a Monday
               {{2025, 1, 1}, {2024, 12, 30}},    // the week crosses the year
               {{2024, 3, 1}, {2024, 2, 26}},     // and a leap day's month
               {{1970, 1, 1}, {1969, 12, 29}}};
  for (const auto& w : weeks) EXPECT_EQ(sales::monday_of(w.day), w.monday) << sales::day_text(w.day);
  EXPECT_EQ(sales::parse_day("2024-02-29"), (Day{2024, 2, 29}));
  // Refused: a 29 February in a non-leap year, month 13, a one-digit month, a trailing space, year
  // 0 and empty text.
  for (const char* bad : {"2023-02-29", "2024-13-01", "2024-1-01", "2024-01-01 ", "0000-01-01", ""})
    EXPECT_EQ(sales::parse_day(bad), std::nullopt) << bad;
}

TEST(TableDay, TheNamesMonthAndDayInTheYearOfTheLastUpdate) {
  const struct {
    const char* name;
    dbase::UpdateDate updated;
    std::optional<Day> day;
  } cases[] = {
      {"CP1XXXXX.dbf", {2024, 12, 25}, Day{2024, 12, 25}},
      {"cp2xxxxx.DBF", {2024, 12, 26}, Day{2024, 12, 25}},  // appended to the next day
      {"CV1XXXXX.dbf", {2025, 1, 1}, Day{2024, 12, 31}},    // just after midnight
      {"2T1XXXXX.dbf", {2024, 2, 29}, Day{2024, 2, 29}},
      {"2T1XXXXX.dbf", {2025, 3, 1}, std::nullopt},         // no 29 February in 2025
      {"D11XXXXX.dbf", {2024, 12, 25}, std::nullopt},       // month 13
      {"C01XXXXX.dbf", {2024, 12, 25}, std::nullopt},       // day 0
      {"CP1XXXXX.txt", {2024, 12, 25}, std::nullopt},
      {"CPXXXXX.dbf", {2024, 12, 25}, std::nullopt},
      {"CP1\x1b[2J.dbf", {2024, 12, 25}, std::nullopt},  // shown to the sysop: no terminal codes
      {"CP1XX\x82XX.dbf", {2024, 12, 25}, std::nullopt},
  };
  // The name codes the month and day, and the year comes from the update date, one year earlier
  // when that day would fall after the update (CV1 updated 2025-01-01 gives 2024-12-31); a day
  // that does not exist, bad codes, another extension or non-name characters give none.
  for (const auto& c : cases) EXPECT_EQ(sales::table_day(c.name, c.updated), c.day) << c.name;
  // The merchant is what follows the three codes, up to the extension.
  EXPECT_EQ(sales::merchant_of_table_name("CP1BK001.dbf"), "BK001");
}

TEST(TransactionIds, FindsEveryIdSeenBeforeAndWhereFirst) {
  sales::TransactionIds ids;
  constexpr std::uint32_t kIds = 300000;  // enough to grow the table many times
  // Starts true so the first loop shows that note clears it for a new ID.
  bool seen = true;
  for (std::uint32_t i = 0; i < kIds; ++i) {
    ids.note("T" + std::to_string(i), {0, i + 1}, seen);
    ASSERT_FALSE(seen) << i;
  }
  // Every 997th ID, noted again at {1, 7}, must report its first place {0, i + 1}.
  for (std::uint32_t i = 0; i < kIds; i += 997) {
    const auto first = ids.note("T" + std::to_string(i), {1, 7}, seen);
    ASSERT_TRUE(seen) << i;
    EXPECT_EQ(first.table, 0u);
    EXPECT_EQ(first.record, i + 1);
  }
  // A prefix of a known ID is an ID of its own.
  ids.note("T1000", {2, 1}, seen);
  EXPECT_TRUE(seen);
  // It extends known IDs such as T1000 but was never noted itself.
  ids.note("T100000000", {2, 2}, seen);
  EXPECT_FALSE(seen);
}

TEST(TextReport, BarsInEighthsOfABlockOrWholeHashes) {
  EXPECT_EQ(sales::bar(100, 100, 4, true), "\u2588\u2588\u2588\u2588");
  // 50 of 100 across 3 blocks is 1.5 blocks: one full block and one half.
  EXPECT_EQ(sales::bar(50, 100, 3, true), "\u2588\u258C");        // one and a half
  // 1 of 100 across 4 is under an eighth, yet still draws the thinnest eighth.
  EXPECT_EQ(sales::bar(1, 100, 4, true), "\u258F");               // the least that shows
  EXPECT_EQ(sales::bar(0, 100, 4, true), "");
  EXPECT_EQ(sales::bar(-5, 100, 4, true), "");
  // Without block characters, 1.5 is rounded to two hashes.
  EXPECT_EQ(sales::bar(50, 100, 3, false), "##");                 // 1.5 rounded
  EXPECT_EQ(sales::bar(100, 100, 0, true), "");
}

TEST(HtmlReport, TextIsEscapedAndTheChartHasABarARow) {
  EXPECT_EQ(sales::html_escaped("<a href=\"x\">&'</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
  sales::Report r;
  // The third value sets the bar height: 200 is the largest, so 200, 100 and 0 scale to 100, 50
  // and 0.
  r.rows = {{"2024-12-25", 1, 200}, {"2024-12-26", 1, 100}, {"2024-12-27", 0, 0}};
  r.total = {"Total", 2, 300};
  const std::string page = sales::html_report(r, "2024-12-28 10:00");
  EXPECT_NE(page.find("height=\"100\""), std::string::npos) << page;
  EXPECT_NE(page.find("height=\"50\""), std::string::npos) << page;
  EXPECT_NE(page.find("height=\"0\""), std::string::npos) << page;
  std::size_t rects = 0;
  for (std::size_t at = page.find("<rect"); at != std::string::npos; at = page.find("<rect", at + 1)) ++rects;
  // One rect per row; the Total row gets none.
  EXPECT_EQ(rects, 3u);
}

}  // namespace
