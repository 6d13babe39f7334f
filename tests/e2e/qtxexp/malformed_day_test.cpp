// qtxexp on days written with other line ends, stray quotes and Ctrl-Zs:
// one line is one transaction, never two nor a shifted one, and no byte of
// the day vanishes: each is in the table, in daily.bad, or is the title, a
// line end or an end mark.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbase/dbf_format.hpp"
#include "export_files.hpp"
#include "qtxexp/transaction_table.hpp"
#include "qtxexp_runner.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Transaction n: SUB_ID "S<n>", TRANS_ID "T<n>", the bank account
// "ACCT<n>", and `value` in field `at` when given.
std::string tx(int n, const std::string& end = "\r\n", std::size_t at = 0, const std::string& value = "") {
  std::vector<std::string> values(qtxexp::kLineFields);
  values[1] = "S" + std::to_string(n);
  values[2] = "WA" + std::to_string(n);
  values[3] = "T" + std::to_string(n);
  values[4] = "12/24/24";
  values[20] = "071000013";
  values[21] = "ACCT" + std::to_string(n);
  if (at != 0) values[at] = value;
  return qtxtest::line(values, end);
}

// Where a piece of the day goes.
enum class Goes { Title, Stored, Aside, Mark };
struct Piece {
  Goes goes;
  std::string bytes;
  int n = 0;  // the transaction, when stored
};

Piece title(const std::string& end = "\r\n") { return {Goes::Title, "\"QTX daily transactions\"" + end}; }
Piece stored(int n, const std::string& end = "\r\n") { return {Goes::Stored, tx(n, end), n}; }
Piece aside(const std::string& bytes) { return {Goes::Aside, bytes}; }
// Line ends and end marks (Ctrl-Z) alone: nothing to keep.
Piece mark(const std::string& bytes) { return {Goes::Mark, bytes}; }

class MalformedDay : public ::testing::Test {
 protected:
  void SetUp() override {
    old_umask = ::umask(077);
    root.write("qtx.ctl", "XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n");
    root.write("QTX/qtxtem.dbf", qtxtest::template_bytes());
  }
  void TearDown() override { ::umask(old_umask); }

  // SUB_ID|TRANS_ID|CK_ACCT of every record of the day's table.
  std::vector<std::string> records() const {
    const std::string t = root.read("DBFILES/CP1XXXXX.dbf");
    const dbase::Header h = dbase::decode_header(t, t.size(), "CP1XXXXX.dbf");
    std::vector<std::string> rows;
    for (std::uint32_t r = 0; r < h.record_count; ++r) {
      std::string row;
      for (const char* name : {"SUB_ID", "TRANS_ID", "CK_ACCT"})
        for (const dbase::Field& f : h.fields)
          if (f.name == name) {
            std::string v = t.substr(h.header_length + r * h.record_length + f.offset, f.width);
            row += (row.empty() ? "" : "|") + v.substr(0, v.find_last_not_of(' ') + 1);
          }
      rows.push_back(row);
    }
    return rows;
  }

  mode_t old_umask = 0;
  testsupport::TempDir root;
};

TEST_F(MalformedDay, EveryLineIsStoredWholeOrSetAsideAndNoByteVanishes) {
  std::string no_close = tx(2, "\r\n", 12, "Portsmouth");
  no_close.erase(no_close.find("\"Portsmouth\"") + 11, 1);
  const std::string one_line = "qtxexp: 1 line of daily.run was not a transaction and is kept in QTX\\daily.bad; the "
                               "other transactions are stored\n";
  struct Case {
    const char* label;
    std::vector<Piece> day;
    int status;
    std::string summary;  // the last message, when lines were set aside
  };
  const std::vector<Case> cases = {
      {"CR LF", {title(), stored(1), stored(2)}, 0, ""},
      {"LF", {title("\n"), stored(1, "\n"), stored(2, "\n")}, 0, ""},
      {"CR", {title("\r"), stored(1, "\r"), stored(2, "\r")}, 0, ""},
      {"LF CR", {title("\n\r"), stored(1, "\n\r"), stored(2, "\n\r")}, 0, ""},
      {"a bare CR and an LF CR in a CR LF file",
       {title(), stored(1, "\r"), stored(2), stored(3, "\n\r"), stored(4)}, 0, ""},
      {"a quote inside a value", {title(), stored(1), aside(tx(2, "\r\n", 6, "14.4\" cable")), stored(3)}, 65,
       one_line},
      {"CSV-style doubled quotes", {title(), stored(1), aside(tx(2, "\r\n", 6, "say \"\"hi\"\"")), stored(3)}, 65,
       one_line},
      {"a missing closing quote", {title(), stored(1), aside(no_close), stored(3)}, 65, one_line},
      {"Ctrl-Z at the end", {title(), stored(1), stored(2), mark("\x1A")}, 0, ""},
      {"Ctrl-Z between lines", {title(), stored(1), mark("\x1A"), aside(tx(2)), aside(tx(3)), mark("\x1A")}, 65,
       "qtxexp: 2 lines of daily.run were not stored and are kept in QTX\\daily.bad (2 lines after the end-of-file "
       "mark (Ctrl-Z)); the other transactions are stored\n"},
      {"Ctrl-Z inside a line", {title(), stored(1), aside(tx(2, "\r\n", 8, "Do\x1A" "e")), stored(3)}, 65, one_line},
      {"no title line", {aside(tx(1)), stored(2)}, 65,
       "qtxexp: 1 line of daily.run was not stored and is kept in QTX\\daily.bad (line 1, a transaction where the "
       "title line belongs); the other transactions are stored\n"},
  };
  for (const Case& c : cases) {
    fs::remove_all(root.file("DBFILES"));
    fs::create_directory(root.file("DBFILES"));
    fs::remove(root.file("QTX/daily.seq"));
    fs::remove(root.file("QTX/daily.bad"));
    std::string day, bad;
    std::vector<std::string> expected;
    for (const Piece& p : c.day) {
      day += p.bytes;
      if (p.goes == Goes::Aside) bad += p.bytes;
      if (p.goes == Goes::Stored)
        expected.push_back("S" + std::to_string(p.n) + "|T" + std::to_string(p.n) + "|ACCT" + std::to_string(p.n));
      if (p.goes == Goes::Mark) {
        ASSERT_EQ(p.bytes.find_first_not_of("\r\n\x1A"), std::string::npos) << c.label << ": a mark holds data";
      }
    }
    root.write("QTX/daily.txt", day);

    auto run = qtxtest::run_qtxexp(root.path(), {{{"KORV_CLOCK", "2024-12-25 10:00:00"}}, std::nullopt, {}});
    ASSERT_TRUE(run.in_time) << c.label;
    EXPECT_EQ(run.status, c.status) << c.label << "\n" << run.err;
    // Every byte of the day: the title, the lines stored (each whole, no
    // field shifted), daily.bad, line ends and end marks; nothing waits.
    EXPECT_EQ(records(), expected) << c.label;
    EXPECT_EQ(root.read("QTX/daily.bad"), bad) << c.label;
    EXPECT_FALSE(root.exists("QTX/daily.txt")) << c.label;
    EXPECT_FALSE(root.exists("QTX/daily.run")) << c.label;
    // Line numbers only: no value of a transaction is shown.
    EXPECT_EQ(run.err.find("ACCT"), std::string::npos) << c.label << "\n" << run.err;
    const std::size_t last = run.err.rfind("qtxexp: ");
    EXPECT_EQ(last == std::string::npos ? "" : run.err.substr(last), c.summary) << c.label;
  }
}

}  // namespace
