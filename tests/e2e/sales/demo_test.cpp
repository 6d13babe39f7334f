// The demo data root holds a fortnight of sales up to yesterday, so the
// README's demo shows a real report, without findings.
#include <gtest/gtest.h>

#include <string>

#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/temp_dir.hpp"

namespace {

// The generator runs with its clock at 10:00 on 2024-12-25, so yesterday is the 24th and a
// fortnight back from it begins on the 11th (24 − 13).
TEST(SalesDemo, TheDemoRootShowsAFortnightOfSalesByDayAndVendor) {
  testsupport::TempDir dir;
  testsupport::ProcessOptions make;
  make.args = {dir.file("demo")};
  make.env = {{"KORV_CLOCK", "2024-12-25 10:00:00"}};
  ASSERT_EQ(testsupport::run_process(testsupport::built_program("korv_demo_root"), make).exit_code, 0);

  testsupport::ProcessOptions o;
  o.args = {"--root", dir.file("demo"), "--csv"};
  // KORAVEN is unset so that only --root picks the data root the report reads.
  o.env = {{"KORAVEN", std::nullopt}};
  const auto by_day = testsupport::run_process(testsupport::built_program("korvsales"), o);
  EXPECT_EQ(by_day.exit_code, 0) << by_day.err;
  // A find result of 0 means the output begins with the header, followed directly by the first
  // day's row.
  EXPECT_EQ(by_day.out.find("day,transactions,total,average\r\n2024-12-11,"), 0u) << by_day.out;
  EXPECT_NE(by_day.out.find("\r\n2024-12-24,"), std::string::npos) << by_day.out;
  std::size_t rows = 0;
  for (char c : by_day.out) rows += c == '\n';
  // Each CSV line ends in \r\n, so counting '\n' counts lines: the header, the 14 days from the
  // 11th to the 24th, and the Total row.
  EXPECT_EQ(rows, 1u + 14u + 1u) << by_day.out;

  o.args = {"--root", dir.file("demo"), "--csv", "--by", "vendor"};
  const auto by_vendor = testsupport::run_process(testsupport::built_program("korvsales"), o);
  EXPECT_EQ(by_vendor.exit_code, 0) << by_vendor.err;
  for (const char* vendor : {"Corner Bookshop (BK001)", "Retro Games Depot (GM002)", "Shareware Shack (SW003)"})
    EXPECT_NE(by_vendor.out.find(vendor), std::string::npos) << by_vendor.out;

  // The day's sample the demo keeps for qtxexp is a day of its own.
  testsupport::ProcessOptions run;
  run.args = {"--root", dir.file("demo")};
  run.env = {{"KORV_CLOCK", "2024-12-25 23:45:00"}};
  // The export runs on the demo's Christmas Day table at 23:45, later than the clock the demo was
  // made with.
  ASSERT_EQ(testsupport::run_process(testsupport::built_program("qtxexp"), run).exit_code, 0);
  o.args = {"--root", dir.file("demo"), "--csv", "--from", "2024-12-25"};
  const auto today = testsupport::run_process(testsupport::built_program("korvsales"), o);
  // Three sales totalling 73.45 give an average of 73.45 / 3 = 24.483…, which prints as 24.48.
  EXPECT_NE(today.out.find("\r\n2024-12-25,3,73.45,24.48\r\n"), std::string::npos) << today.out;
}

}  // namespace
