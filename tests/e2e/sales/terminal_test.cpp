// korvsales on a terminal and into a pipe: bars scaled to the width, block
// characters only where the locale is UTF-8, colour only on a terminal and
// never with NO_COLOR.
#include <gtest/gtest.h>

#include <string>

#include "sales_root.hpp"
#include "support/pty_session.hpp"

namespace {

// Three days of 100.00, 50.00 and 25.00: on a line of 60 columns the table
// takes 43 and a space is kept at the end, so the bars are 16, 8 and 4 long.
const std::string kLedger =
    "table,run,merchant_id,transactions,total\r\n"
    "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,1,100.00\r\n"
    "CQ1XXXXX.dbf,2024-12-26 23:45:00,BK001,1,50.00\r\n"
    "CR1XXXXX.dbf,2024-12-27 23:45:00,BK001,1,25.00\r\n";

// Counts matches that do not overlap, going on from the end of each one. U+2588 is three bytes in
// UTF-8, yet a bar of 16 blocks counts 16.
std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Each test gets a fresh root that holds the three vendors and the three-day ledger.
struct SalesTerminal : ::testing::Test {
  void SetUp() override {
    salestest::make_root(root);
    root.write("sales.csv", kLedger);
  }
  testsupport::TempDir root;
};

TEST_F(SalesTerminal, OnATerminalTheBarsAreBlocksInColourScaledToItsWidth) {
  testsupport::PtyOptions o;
  o.args = {"--root", root.path()};
  // These 60 columns are the width that the bar lengths of kLedger are worked out for.
  o.cols = 60;
  o.env = {{"NO_COLOR", std::nullopt}, {"KORAVEN", std::nullopt}};
  testsupport::PtySession s(testsupport::built_program("korvsales"), o);
  ASSERT_EQ(s.wait_exit(), 0) << s.dump();
  // Takes in any output still pending after the exit, before the screen is read.
  s.pump(100);
  ASSERT_TRUE(s.screen_contains("Sales by day, 2024-12-25 to 2024-12-27")) << s.dump();
  int row = 1;
  while (row <= 25 && s.row_text(row).rfind("2024-12-25", 0) != 0) ++row;
  // A row past 23 means the first day was never found, because the loop stops at 26, or that it
  // sits too low for the rows that must follow it.
  ASSERT_LE(row, 23) << s.dump();
  const std::size_t lengths[] = {16, 8, 4};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(count_of(s.row_text(row + i), "\u2588"), lengths[i]) << s.dump();
  // Column 45 is the bar's second cell. The table fills columns 1 to 43, as the ASCII output below
  // shows, and the bar starts at 44. Column 1 is the first digit of the date.
  EXPECT_NE(s.colours(45, row).fore, -1) << "the bar has a colour of its own";
  EXPECT_EQ(s.colours(1, row).fore, -1) << "the text keeps the terminal's";
  // The totals row comes straight after the three days.
  EXPECT_NE(s.row_text(row + 3).find("Total"), std::string::npos);
}

TEST_F(SalesTerminal, NoColourWithNoColorOrIntoAPipeAndHashesOutsideUtf8) {
  testsupport::PtyOptions o;
  o.args = {"--root", root.path()};
  o.env = {{"NO_COLOR", "1"}, {"KORAVEN", std::nullopt}};
  testsupport::PtySession s(testsupport::built_program("korvsales"), o);
  ASSERT_EQ(s.wait_exit(), 0) << s.dump();
  s.pump(100);
  // "\x1b[" starts every ANSI colour sequence, so no colour was sent even on a terminal.
  EXPECT_EQ(s.output().find("\x1b["), std::string::npos) << s.output();
  // NO_COLOR removes only the colour: the blocks are still drawn.
  EXPECT_GT(count_of(s.output(), "\u2588"), 0u);

  // Into a pipe, with the same 60 columns as on the terminal, so the bar lengths are the same.
  const auto utf8 = salestest::korvsales(root, {}, {{"COLUMNS", "60"}, {"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(utf8.exit_code, 0) << utf8.err;
  // No colour here, even though the helper has removed NO_COLOR, because the output is not a
  // terminal.
  EXPECT_EQ(utf8.out.find('\x1b'), std::string::npos) << utf8.out;
  EXPECT_EQ(count_of(utf8.out, "\u2588"), 16u + 8u + 4u) << utf8.out;

  const auto ascii = salestest::korvsales(root, {}, {{"COLUMNS", "60"}, {"LC_ALL", "C"}});
  EXPECT_EQ(ascii.exit_code, 0) << ascii.err;
  // The average is the total over the transactions: 175.00 / 3 gives 58.33.
  EXPECT_EQ(ascii.out,
            "Sales by day, 2024-12-25 to 2024-12-27\n"
            "\n"
            "Day         Transactions   Total  Average\n"
            "2024-12-25             1  100.00   100.00  ################\n"
            "2024-12-26             1   50.00    50.00  ########\n"
            "2024-12-27             1   25.00    25.00  ####\n"
            "Total                  3  175.00    58.33\n");
}

}  // namespace
