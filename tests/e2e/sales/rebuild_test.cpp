// korvsales --rebuild: the ledger made anew from the tables at hand, under
// the export's lock, keeping what only the ledger still knows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/file_lock.hpp"
#include "sales_root.hpp"

namespace {

const std::string kHeader = "table,run,merchant_id,transactions,total\r\n";
// A table sent and removed by the upload, one at hand whose ledger line
// counts only its last record, and a damaged line.
const std::string kLedger = kHeader +
                            "CO1XXXXX.dbf,2024-12-24 23:45:00,GM002,4,40.00\r\n"
                            "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,1,5.00\r\n"
                            "a line a hand spoiled\r\n";

struct Rebuild : ::testing::Test {
  void SetUp() override {
    salestest::make_root(root);
    root.write("sales.csv", kLedger);
    salestest::write_table(root, {"CP1XXXXX.dbf", {2024, 12, 25, 23, 45, 0, 0},
                                  {{"GM002", "T1", "20241225", "7.50"}, {"BK001", "T2", "20241225", "5.00"}}});
    salestest::write_table(root, {"CQ1XXXXX.dbf", {2024, 12, 26, 23, 45, 0, 0}, {{"BK001", "T3", "20241226", "1.25"}}});
  }
  testsupport::TempDir root;
};

TEST_F(Rebuild, TablesAtHandAreCountedWholeAndLinesOfTablesGoneAreKept) {
  const auto before = salestest::korvsales(root, {"--csv"});
  const auto r = salestest::korvsales(root, {"--rebuild", "--csv"});
  ASSERT_EQ(r.exit_code, 1) << r.err;  // the damaged line, once more
  EXPECT_EQ(r.out, before.out) << "every sale counted once either way";
  EXPECT_EQ(r.out,
            "day,transactions,total,average\r\n2024-12-24,4,40.00,10.00\r\n2024-12-25,2,12.50,6.25\r\n"
            "2024-12-26,1,1.25,1.25\r\nTotal,7,53.75,7.68\r\n");
  EXPECT_NE(r.err.find("Rebuilt sales.csv from 2 tables: 3 lines, and 1 kept of tables no longer in DBFILES\\.\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(root.read("sales.csv"), kHeader +
                                        "CO1XXXXX.dbf,2024-12-24 23:45:00,GM002,4,40.00\r\n"
                                        "CP1XXXXX.dbf,2024-12-25 23:45:00,GM002,1,7.50\r\n"
                                        "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,1,5.00\r\n"
                                        "CQ1XXXXX.dbf,2024-12-26,BK001,1,1.25\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(root.file("sales.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  const auto again = salestest::korvsales(root, {"--csv"});
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(again.out, before.out);
}

// While an export run works, or one was killed and its journal waits to be
// played, the ledger is the run's: a rebuild would be undone, or undo it.
TEST_F(Rebuild, RefusedWhileAnExportRunHoldsTheLedgerAndNothingChanges) {
  {
    auto lock = platform::FileLock::try_acquire(root.file("QTX/qtxexp.lck"));
    ASSERT_TRUE(lock.has_value());
    const auto r = salestest::korvsales(root, {"--rebuild"});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_NE(r.err.find("korvsales: an export run (process " + std::to_string(::getpid()) + ") is working in QTX\\"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
  }
  root.write("QTX/qtxexp.jnl", "QTXEXP run journal 2\r\nappending\r\nDBFILES\\CP1XXXXX.dbf\r\nnew\r\nledger 10\r\n");
  const auto r = salestest::korvsales(root, {"--rebuild"});
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.err.find("run qtxexp first"), std::string::npos) << r.err;
  EXPECT_EQ(root.read("sales.csv"), kLedger);
}

TEST_F(Rebuild, ALinkAtTheLedgersNameIsNotFollowed) {
  root.write("elsewhere.csv", kLedger);
  ::unlink(root.file("sales.csv").c_str());
  ASSERT_EQ(::symlink(root.file("elsewhere.csv").c_str(), root.file("sales.csv").c_str()), 0);
  const auto r = salestest::korvsales(root, {"--rebuild", "--csv"});
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_EQ(root.read("elsewhere.csv"), kLedger);
  struct stat st {};
  ASSERT_EQ(::lstat(root.file("sales.csv").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // The report does not read through it either, and says so.
  const auto report = salestest::korvsales(root, {"--csv"});
  EXPECT_EQ(report.exit_code, 1);
  EXPECT_NE(report.err.find("sales.csv: cannot be read (A symbolic link; not followed)"), std::string::npos)
      << report.err;
}

}  // namespace
