// korvsales on data roots of every kind a sysop's can be in: the rows of
// each grouping (CSV, which shows them exactly), what is counted from the
// ledger and what from the tables at hand, and the findings with the exit
// status they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales_root.hpp"

namespace {

using salestest::Record;
using salestest::TableFile;

// The ledger's header: five columns per line.
const std::string kHeader = "table,run,merchant_id,transactions,total\r\n";

// A table's write time, 23:45 on the given day unless another time is given.
platform::DateTime at(int y, int m, int d, int hh = 23, int mm = 45) { return {y, m, d, hh, mm, 0, 0}; }

// One data root, one korvsales call, and the exact output, status and error text it must produce.
struct Case {
  const char* label;
  std::string ledger;  // sales.csv; "" for none
  // Tables placed in the root with write_table before the run.
  std::vector<TableFile> tables;
  std::vector<std::string> args;
  std::string out;     // standard output (CSV)
  // 0 for a clean report and 1 when there are findings, as the cases below use.
  int status;
  std::string err;     // standard error
};

// By day: the 25th has 2 + 1 = 3 sales and 33.45 + 29.99 = 63.44, an average of 21.146…, which
// prints as 21.15. A day with 0 sales has an empty average. The total is 72.39 / 4 = 18.0975,
// which prints as 18.10. By week, weeks begin on Monday: Sunday 2024-12-29 falls in the week of
// the 23rd. The 30th, the 1st and the 5th make 2 + 4 + 8 = 14 over 3 sales, which prints as 4.67.
std::vector<Case> cases() {
  // Vendors are ordered by total, largest first. A line with 0 sales gives no vendor row. The
  // table cp1xxxxx.DBF is matched to the ledger's CP1 whatever the case, so its records are not
  // counted again. The table written at 00:05 on New Year's Day counts for 2024-12-31, making
  // 19.75 / 4 = 4.94. Where the ledger counts 2 of the table's 3 records, the extra 1.00 is added:
  // 3 sales, 11.00. A record whose amount is not a number still counts as a sale but adds nothing:
  // 5.00 + 2.00 = 7.00 over 3 sales.
  return {
      {"by day, from the ledger",
       kHeader + "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,2,33.45\r\n"
                 "CP1XXXXX.dbf,2024-12-25 23:45:00,GM002,1,29.99\r\n"
                 "CQ1XXXXX.dbf,2024-12-26 23:45:00,BK001,1,8.95\r\n"
                 "CR1XXXXX.dbf,2024-12-27 23:45:00,XXXXX,0,0.00\r\n",
       {},
       {"--csv"},
       "day,transactions,total,average\r\n"
       "2024-12-25,3,63.44,21.15\r\n"
       "2024-12-26,1,8.95,8.95\r\n"
       "2024-12-27,0,0.00,\r\n"
       "Total,4,72.39,18.10\r\n",
       0, ""},
      {"weeks from Monday to Sunday, across New Year",
       kHeader + "CT1XXXXX.dbf,2024-12-29,BK001,1,1.00\r\n"   // Sunday
                 "CU1XXXXX.dbf,2024-12-30,BK001,1,2.00\r\n"   // Monday
                 "111XXXXX.dbf,2025-01-01,BK001,1,4.00\r\n"
                 "151XXXXX.dbf,2025-01-05,BK001,1,8.00\r\n"   // Sunday
                 "161XXXXX.dbf,2025-01-06,BK001,1,16.00\r\n", // Monday
       {},
       {"--csv", "--by", "week"},
       "week,transactions,total,average\r\n"
       "2024-12-23,1,1.00,1.00\r\n"
       "2024-12-30,3,14.00,4.67\r\n"
       "2025-01-06,1,16.00,16.00\r\n"
       "Total,5,31.00,6.20\r\n",
       0, ""},
      {"months, a leap day among them",
       kHeader + "2S1XXXXX.dbf,2023-02-28,BK001,1,1.00\r\n"
                 "2S1XXXXX.dbf,2024-02-28,BK001,1,2.00\r\n"
                 "2T1XXXXX.dbf,2024-02-29 23:59:59,BK001,2,4.00\r\n"
                 "311XXXXX.dbf,2024-03-01 00:00:00,BK001,1,8.00\r\n",
       {},
       {"--csv", "--by", "month"},
       "month,transactions,total,average\r\n"
       "2023-02,1,1.00,1.00\r\n"
       "2024-02,3,6.00,2.00\r\n"
       "2024-03,1,8.00,8.00\r\n"
       "Total,5,15.00,3.00\r\n",
       0, ""},
      {"a leap day's own row",
       kHeader + "2T1XXXXX.dbf,2024-02-29 23:59:59,BK001,2,4.00\r\n",
       {},
       {"--csv", "--from", "2024-02-29", "--to", "2024-02-29"},
       "day,transactions,total,average\r\n2024-02-29,2,4.00,2.00\r\nTotal,2,4.00,2.00\r\n",
       0, ""},
      {"vendors by name through their merchant ID, the largest first; an unknown ID as itself",
       kHeader + "CP1XXXXX.dbf,2024-12-25,BK001,2,10.00\r\n"
                 "CP1XXXXX.dbf,2024-12-25,GM002,1,30.00\r\n"
                 "CP1XXXXX.dbf,2024-12-25,ZZ999,1,20.00\r\n"
                 "CQ1XXXXX.dbf,2024-12-26,sw003 ,1,5.00\r\n"
                 "CQ1XXXXX.dbf,2024-12-26,\"A,B\",1,1.00\r\n"
                 "CR1XXXXX.dbf,2024-12-27,XXXXX,0,0.00\r\n",
       {},
       {"--csv", "--by", "vendor"},
       "vendor,transactions,total,average\r\n"
       "Retro Games Depot (GM002),1,30.00,30.00\r\n"
       "ZZ999,1,20.00,20.00\r\n"
       "Corner Bookshop (BK001),2,10.00,5.00\r\n"
       "Shareware Shack / Soft Corner (sw003),1,5.00,5.00\r\n"
       "\"A,B\",1,1.00,1.00\r\n"
       "Total,6,66.00,11.00\r\n",
       0, ""},
      {"tables at hand the ledger does not know are counted from their records, once",
       kHeader + "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,2,10.00\r\n",
       {{"cp1xxxxx.DBF", at(2024, 12, 25), {{"BK001", "T1", "20241225", "5.00"}, {"BK001", "T2", "20241225", "5.00"}}},
        {"CQ1XXXXX.dbf", at(2024, 12, 26), {{"GM002", "T3", "20241226", "7.50"}}},
        // Written just after midnight on New Year's Day: the name's day is
        // in the year before.
        {"CV1XXXXX.dbf", at(2025, 1, 1, 0, 5), {{"BK001", "T4", "20241231", "2.25"}}}},
       {"--csv"},
       "day,transactions,total,average\r\n"
       "2024-12-25,2,10.00,5.00\r\n"
       "2024-12-26,1,7.50,7.50\r\n"
       "2024-12-31,1,2.25,2.25\r\n"
       "Total,4,19.75,4.94\r\n",
       0, ""},
      {"records stored before the ledger's lines count for the table are counted too",
       kHeader + "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,2,10.00\r\n",
       {{"CP1XXXXX.dbf", at(2024, 12, 25),
         {{"GM002", "T0", "20241225", "1.00"}, {"BK001", "T1", "20241225", "5.00"}, {"BK001", "T2", "20241225", "5.00"}}}},
       {"--csv", "--by", "vendor"},
       "vendor,transactions,total,average\r\n"
       "Corner Bookshop (BK001),2,10.00,5.00\r\n"
       "Retro Games Depot (GM002),1,1.00,1.00\r\n"
       "Total,3,11.00,3.67\r\n",
       0, ""},
      {"a damaged ledger line is a finding and the others count",
       kHeader + "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,2,10.00\r\nCQ1XXXXX.dbf,2024-12-26 23:4\r\n",
       {},
       {"--csv"},
       "day,transactions,total,average\r\n2024-12-25,2,10.00,5.00\r\nTotal,2,10.00,5.00\r\n",
       1,
       "Findings:\n  sales.csv:3: not a ledger line (2 columns where a ledger line has 5); not counted\n"},
      {"an empty range",
       kHeader + "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,2,10.00\r\n",
       {},
       {"--csv", "--from", "2025-01-01"},
       "day,transactions,total,average\r\nTotal,0,0.00,\r\n",
       0, ""},
      {"no ledger and no tables",
       "",
       {},
       {"--csv", "--by", "month"},
       "month,transactions,total,average\r\nTotal,0,0.00,\r\n",
       0, ""},
      {"a range counts its first and last day",
       kHeader + "CO1XXXXX.dbf,2024-12-24,BK001,1,1.00\r\n"
                 "CP1XXXXX.dbf,2024-12-25,BK001,1,2.00\r\n"
                 "CQ1XXXXX.dbf,2024-12-26,BK001,1,4.00\r\n"
                 "CR1XXXXX.dbf,2024-12-27,BK001,1,8.00\r\n",
       {},
       {"--csv", "--from", "2024-12-25", "--to", "2024-12-26", "--by", "week"},
       "week,transactions,total,average\r\n2024-12-23,2,6.00,3.00\r\nTotal,2,6.00,3.00\r\n",
       0, ""},
      {"findings: a TRANS_ID on two days, an amount that is no number, an entry date of another day",
       "",
       {{"CP1XXXXX.dbf", at(2024, 12, 25),
         {{"BK001", "T1", "20241225", "5.00"}, {"BK001", "T2", "20241225", "12,50"}, {"BK001", "T3", "20241224", "2.00"}}},
        {"CQ1XXXXX.dbf", at(2024, 12, 26), {{"BK001", "T4", "20241226", "1.00"}, {"BK001", "T1", "20241226", "5.00"}}}},
       {"--csv"},
       "day,transactions,total,average\r\n2024-12-25,3,7.00,2.33\r\n2024-12-26,2,6.00,3.00\r\nTotal,5,13.00,2.60\r\n",
       1,
       "Findings:\n"
       "  CP1XXXXX.dbf: CK_AMNT is not an amount in record 2\n"
       "  CP1XXXXX.dbf: ENTRY_DATE is not the table's day (2024-12-25) in record 3\n"
       "  TRANS_ID in 2 places (a caller charged twice?): CP1XXXXX.dbf record 1 and CQ1XXXXX.dbf record 2\n"},
      {"a TRANS_ID three times, twice in one table",
       "",
       {{"CP1XXXXX.dbf", at(2024, 12, 25),
         {{"BK001", "T7", "20241225", "1.00"}, {"BK001", "T7", "20241225", "1.00"}}},
        {"CQ1XXXXX.dbf", at(2024, 12, 26), {{"BK001", "T7", "20241226", "1.00"}}}},
       {"--csv", "--by", "month"},
       "month,transactions,total,average\r\n2024-12,3,3.00,1.00\r\nTotal,3,3.00,1.00\r\n",
       1,
       "Findings:\n"
       "  TRANS_ID in 3 places (a caller charged twice?): CP1XXXXX.dbf record 1, CP1XXXXX.dbf record 2 and "
       "CQ1XXXXX.dbf record 1\n"},
      {"findings cover the tables whatever the range",
       "",
       {{"CP1XXXXX.dbf", at(2024, 12, 25), {{"BK001", "T1", "20241225", "x"}}}},
       {"--csv", "--from", "2025-01-01"},
       "day,transactions,total,average\r\nTotal,0,0.00,\r\n",
       1,
       "Findings:\n  CP1XXXXX.dbf: CK_AMNT is not an amount in record 1\n"},
  };
}

// Each case gets a fresh root. The ledger is written only when it is non-empty, so "" means there
// is no sales.csv at all.
TEST(SalesReport, EachCaseGivesItsRowsFindingsAndStatus) {
  for (const Case& c : cases()) {
    testsupport::TempDir root;
    salestest::make_root(root);
    if (!c.ledger.empty()) root.write("sales.csv", c.ledger);
    for (const TableFile& t : c.tables) salestest::write_table(root, t);
    const auto r = salestest::korvsales(root, c.args);
    EXPECT_EQ(r.out, c.out) << c.label << "\n" << r.err;
    EXPECT_EQ(r.exit_code, c.status) << c.label << "\n" << r.err;
    EXPECT_EQ(r.err, c.err) << c.label;
  }
}

// What stops a report before it begins: the status says there is none, and
// the message why.
TEST(SalesReport, NoReportWithoutAUsableDataRoot) {
  testsupport::TempDir root;
  testsupport::ProcessOptions o;
  // With KORAVEN unset and no --root, there is no root at all, and the status is 2.
  o.env = {{"KORAVEN", std::nullopt}};
  const auto none = testsupport::run_process(testsupport::built_program("korvsales"), o);
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_NE(none.err.find("korvsales: no data root: give --root DIR or set KORAVEN\n"), std::string::npos) << none.err;

  // A root that exists but holds nothing stops with status 3: the control file is missing.
  const auto missing = salestest::korvsales(root, {});
  EXPECT_EQ(missing.exit_code, 3);
  EXPECT_EQ(missing.err, "korvsales: Error! QTX.CTL file not found!\n");
  salestest::make_root(root);
  // The fourth line of qtx.ctl names a DBF directory that does not exist. The report stops with
  // status 3 and prints no rows.
  root.write("qtx.ctl", "XXXXX\r\nQTX\\\r\n\r\nNOWHERE\\\r\n");
  const auto no_dbf = salestest::korvsales(root, {});
  EXPECT_EQ(no_dbf.exit_code, 3);
  EXPECT_NE(no_dbf.err.find("The DBF directory NOWHERE\\ (line 4 of qtx.ctl)"), std::string::npos) << no_dbf.err;
  EXPECT_EQ(no_dbf.out, "");
}

}  // namespace
