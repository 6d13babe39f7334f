/*
 * Checks that ledger lines written as CSV text parse back the same, and that parse_ledger keeps
 * every good line of damaged text while reporting each bad one. Each damaged line is named by its
 * number with a reason, and costs only itself. The header is known only as the first line, with or
 * without a byte-order mark and quoting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/ledger_line.hpp"

namespace {

using ledger::LedgerLine;

// One "number: reason" line per damaged line, so a whole report compares as one string and ""
// means nothing was damaged.
std::string reasons(const ledger::LedgerText& t) {
  std::string out;
  for (const ledger::DamagedLine& d : t.damaged) out += std::to_string(d.line) + ": " + d.reason + "\n";
  return out;
}

TEST(LedgerLine, WrittenLinesReadBackTheSame) {
  // The last line holds the largest 64-bit unsigned count and a negative total, both kept exactly
  // through text.
  const std::vector<LedgerLine> lines = {
      {"CP1XXXXX.dbf", "2024-12-25 23:45:00", "BK001", 3, 7345},
      // A merchant ID is outside input: a comma, a quote and a code page 437
      // letter survive the round trip.
      {"CQ1XXXXX.DBF", "2024-12-26", "A,\"B\x82", 0, 0},
      {"CR1XXXXX.dbf", "2024-12-27 00:00:59", "GM002", 18446744073709551615u, -250},
  };
  const std::string text = ledger::ledger_text(lines);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "table,run,merchant_id,transactions,total");
  // The merchant ID is quoted with its quote doubled and its code page 437 byte written as UTF-8;
  // a zero count and total print as 0 and 0.00.
  EXPECT_NE(text.find("CQ1XXXXX.DBF,2024-12-26,\"A,\"\"B\xC3\xA9\",0,0.00\r\n"), std::string::npos) << text;
  const ledger::LedgerText read = ledger::parse_ledger(text);
  EXPECT_EQ(reasons(read), "");
  ASSERT_EQ(read.lines.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(read.lines[i].table, lines[i].table);
    EXPECT_EQ(read.lines[i].run, lines[i].run);
    EXPECT_EQ(read.lines[i].merchant_id, lines[i].merchant_id);
    EXPECT_EQ(read.lines[i].transactions, lines[i].transactions);
    EXPECT_EQ(read.lines[i].total, lines[i].total);
  }
}

// A ledger a person or a spreadsheet saved, or a crash cut: every line that
// is not a ledger line is named with its number, and costs only itself.
TEST(LedgerLine, DamagedLinesAreNamedAndTheOthersStillCount) {
  // Lines end in LF alone and the last has no end at all, unlike the CR LF of written ledgers;
  // both are read.
  const std::string text =
      "\xEF\xBB\xBF\"table\",\"run\",\"merchant_id\",\"transactions\",\"total\"\n"  // 1 as a spreadsheet saves it
      "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,3,73.45\n"                          // 2
      "\n"                                                                          // 3 blank: no line
      "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,3\n"                                // 4
      "CP1XXXXX.dbf,2024-02-30,BK001,3,1.00\n"                                    // 5
      "CP1XXXXX.dbf,2023-02-29 10:00:00,BK001,3,1.00\n"                           // 6 not a leap year
      "CP1XXXXX.dbf,2024-12-25 24:00:00,BK001,3,1.00\n"                           // 7
      "..\\..\\etc.dbf,2024-12-25,BK001,3,1.00\n"                                 // 8
      "CP1XXXXX.txt,2024-12-25,BK001,3,1.00\n"                                    // 9
      "CP1XXXXX.dbf,2024-12-25,BK001,-3,1.00\n"                                   // 10
      "CP1XXXXX.dbf,2024-12-25,BK001,3,12.345\n"                                  // 11
      "CP1XXXXX.dbf,2024-12-25,\"BK001,3,1.00\n"                                  // 12 quote not closed
      "CQ1XXXXX.dbf,2024-02-29,GM002,2,24.50\n"                                   // 13 a leap day
      "CR1XXXXX.dbf,2024-12-27 23:45:00,SW003,1,15.00";                            // 14 no line end
  const ledger::LedgerText read = ledger::parse_ledger(text);
  EXPECT_EQ(reasons(read),
            "4: 4 columns where a ledger line has 5\n"
            "5: run is not a date (YYYY-MM-DD) or a date and time (YYYY-MM-DD HH:MM:SS)\n"
            "6: run is not a date (YYYY-MM-DD) or a date and time (YYYY-MM-DD HH:MM:SS)\n"
            "7: run is not a date (YYYY-MM-DD) or a date and time (YYYY-MM-DD HH:MM:SS)\n"
            "8: table is not the file name of a table\n"
            "9: table is not the file name of a table\n"
            "10: transactions is not a whole number\n"
            "11: total is not an amount\n"
            "12: not CSV: quoted field not closed\n");
  ASSERT_EQ(read.lines.size(), 3u);
  EXPECT_EQ(read.lines[0].total, 7345);
  // For a run with no time, day() is the date itself.
  EXPECT_EQ(read.lines[1].day(), "2024-02-29");
  EXPECT_EQ(read.lines[2].merchant_id, "SW003");
}

// The header's words below the first line are read as data and fail on the table name.
TEST(LedgerLine, AHeaderBelowTheFirstLineIsADamagedLine) {
  const ledger::LedgerText read = ledger::parse_ledger("CP1XXXXX.dbf,2024-12-25,BK001,3,73.45\r\n"
                                                       "table,run,merchant_id,transactions,total\r\n");
  EXPECT_EQ(read.lines.size(), 1u);
  EXPECT_EQ(reasons(read), "2: table is not the file name of a table\n");
}

}  // namespace
