// The sales ledger as the real export run keeps it: what its lines say, that
// they say nothing of a caller, and that a ledger the run cannot write never
// stops the export.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export_files.hpp"
#include "qtxexp/transaction_table.hpp"
#include "qtxexp_runner.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using qtxtest::line;
using qtxtest::run_qtxexp;

const std::string kHeader = "table,run,merchant_id,transactions,total\r\n";

struct SalesLedger : ::testing::Test {
  void SetUp() override {
    root.write("qtx.ctl", "XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n");
    root.write("QTX/qtxtem.dbf", qtxtest::template_bytes());
    fs::create_directories(root.file("DBFILES"));
  }
  qtxtest::Run run_with(const std::string& daily) const {
    root.write("QTX/daily.txt", "\"QTX daily transactions\"\r\n" + daily);
    return run_qtxexp(root.path(), qtxtest::RunOptions{{{"KORV_CLOCK", "2024-12-25 23:45:07"}}, std::nullopt, {}});
  }
  testsupport::TempDir root;
};

// One line for each merchant ID the run stored, in the order they came;
// amounts that are not numbers add nothing.
TEST_F(SalesLedger, ARunWritesALineForEachMerchantWithItsCountAndTotal) {
  auto sale = [](const char* merchant, const char* id, const char* amount) {
    std::vector<std::string> v(qtxexp::kLineFields);
    v[0] = merchant;
    v[3] = id;
    v[4] = "12/25/24";
    v[19] = amount;
    return line(v);
  };
  const auto first = run_with(sale("BK001", "T1", "8.95") + sale("GM002", "T2", "29.99") + sale("BK001", "T3", "24.50") +
                              sale("BK001", "T4", "n/a"));
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(root.read("sales.csv"), kHeader +
                                        "CP1XXXXX.dbf,2024-12-25 23:45:07,BK001,3,33.45\r\n"
                                        "CP1XXXXX.dbf,2024-12-25 23:45:07,GM002,1,29.99\r\n");
  // A day without a transaction is still a run with its table.
  const auto second = run_with("");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(root.read("sales.csv").find("CP2XXXXX.dbf,2024-12-25 23:45:07,XXXXX,0,0.00\r\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(root.file("sales.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A marker in each of the 29 fields of a transaction, cut to the field's
// width: only MER_ID's reaches the ledger. Once with an amount that is a
// number and once with the marker in CK_AMNT too.
TEST_F(SalesLedger, NoFieldOfACallerReachesTheLedger) {
  std::vector<std::string> markers;
  for (std::size_t i = 0; i < qtxexp::kLineFields; ++i) {
    const char letter = static_cast<char>('A' + i);
    markers.push_back(std::string("Z") + letter + "MK" + letter + "Q" + letter + "W" + letter);
    markers.back().resize(std::min<std::size_t>(markers.back().size(), qtxexp::kTransactionFields[i].width));
  }
  std::vector<std::string> with_amount = markers;
  with_amount[19] = "12.34";
  const auto r = run_with(line(markers) + line(with_amount));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string ledger = root.read("sales.csv");
  EXPECT_EQ(ledger, kHeader + "CP1XXXXX.dbf,2024-12-25 23:45:07," + markers[0] + ",2,12.34\r\n");
  for (std::size_t i = 1; i < markers.size(); ++i)
    EXPECT_EQ(ledger.find(markers[i]), std::string::npos) << qtxexp::kTransactionFields[i].name << " " << markers[i];
}

// Whatever stands in the ledger's way, the table is stored and the run says
// why the ledger has no line: a link planted at its name (not followed),
// a folder, a ledger that is not the run's to write.
TEST_F(SalesLedger, ALedgerThatCannotBeWrittenIsAWarningAndTheTableIsStored) {
  struct Case {
    const char* label;
    std::function<void()> plant;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"a link",
       [&] {
         root.write("elsewhere.csv", "kept\r\n");
         ASSERT_EQ(::symlink(root.file("elsewhere.csv").c_str(), root.file("sales.csv").c_str()), 0);
       },
       [&] { EXPECT_EQ(root.read("elsewhere.csv"), "kept\r\n"); }},
      {"a dangling link",
       [&] { ASSERT_EQ(::symlink(root.file("made.csv").c_str(), root.file("sales.csv").c_str()), 0); },
       [&] { EXPECT_FALSE(root.exists("made.csv")); }},
      {"a folder", [&] { fs::create_directory(root.file("sales.csv")); }, [] {}},
  };
  for (const Case& c : cases) {
    fs::remove_all(root.file("sales.csv"));
    fs::remove_all(root.file("DBFILES"));
    fs::create_directory(root.file("DBFILES"));
    fs::remove(root.file("QTX/daily.seq"));
    c.plant();
    const auto r = run_with(line({"BK001", "", "", "T1", "12/25/24"}));
    EXPECT_EQ(r.status, 0) << c.label << ": " << r.err;
    EXPECT_NE(r.err.find("qtxexp: Warning: the sales ledger sales.csv was not written"), std::string::npos)
        << c.label << ": " << r.err;
    EXPECT_EQ(qtxtest::check_tables(root.file("DBFILES"), 0), "rows=1 missing=0 doubled=0\n") << c.label;
    EXPECT_FALSE(root.exists("QTX/daily.txt")) << c.label;
    c.check();
  }
}

}  // namespace
