// Every program's command line: --help and --version on standard output
// with status 0, an unknown option or a stray argument on standard error
// with status 2, and in none of these cases a file touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/snapshot.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> snapshot(const testsupport::TempDir& dir) {
  return testsupport::snapshot(dir.path());
}

// A data root as qtxexp and the editor find it: a day's transactions, the
// sequence files, the template, the help file.
void fill_root(const testsupport::TempDir& root) {
  root.write("qtx.ctl", "XXXXX\r\nQTX\\\r\nPay\r\nDBFILES\\\r\nMSG\\\r\nDS\r\nBBS\r\n");
  root.write("QTX/daily.txt", "\"header\"\r\n\"XXXXX\",\"S1\",\r\n");
  root.write("QTX/trans.seq", "41\r\n");
  root.write("QTX/daily.seq", "3\r\n12/24/24\r\n");
  root.write("QTX/qtxtem.dbf", platform::read_file(testsupport::source_file("data/qtxtem.dbf")));
  root.write("DBFILES/.keep", "");
  root.write("korv_ed.hlp", platform::read_file(testsupport::source_file("data/korv_ed.hlp")));
}

struct Case {
  std::string program;
  std::vector<std::string> args;
  int status;
  std::string out_has;  // "" with a usage error: standard output stays empty
  std::string err_has;  // "" with help and version: standard error stays empty
};

std::vector<Case> cases() {
  const std::string version = " 1.28\n";
  std::vector<Case> all;
  for (const char* p : {"korv_ed", "tova_ed", "korvinst", "qtxexp", "telshow", "korvsales", "korv_demo_root"}) {
    const std::string name = p;
    all.push_back({name, {"--help"}, 0, "Usage: " + name, ""});
    all.push_back({name, {"-h"}, 0, "Usage: " + name, ""});
    all.push_back({name, {"--version"}, 0, name + version, ""});
    all.push_back({name, {"--bogus"}, 2, "", name + ": unrecognized option '--bogus'\n"});
    all.push_back({name, {"-Z"}, 2, "", name + ": invalid option -- 'Z'\n"});
    all.push_back({name, {"--bogus", "--help"}, 2, "", "Try '" + name + " --help'"});
  }
  // The programs that take no arguments refuse one rather than run.
  all.push_back({"qtxexp", {"daily.txt"}, 2, "", "qtxexp: takes no arguments, got 'daily.txt'\n"});
  all.push_back({"korvinst", {"C:\\KORAVEN"}, 2, "", "korvinst: takes no arguments"});
  all.push_back({"korv_demo_root", {"a", "b"}, 2, "", "korv_demo_root: too many arguments\n"});
  all.push_back({"korv_demo_root", {}, 2, "", "korv_demo_root: no DIRECTORY given\n"});
  // korvsales checks what it is given before it reads anything.
  all.push_back({"korvsales", {"--root", ".", "--from", "2024-02-30"}, 2, "",
                 "korvsales: --from 2024-02-30 is not a date (YYYY-MM-DD)\n"});
  all.push_back({"korvsales", {"--root", ".", "--from", "2024-12-26", "--to", "2024-12-25"}, 2, "",
                 "korvsales: --from 2024-12-26 is after --to 2024-12-25\n"});
  all.push_back({"korvsales", {"--root", ".", "--by", "year"}, 2, "",
                 "korvsales: --by takes day, week, month or vendor, not year\n"});
  all.push_back({"korvsales", {"--root", ".", "sales.csv"}, 2, "", "korvsales: takes no arguments, got 'sales.csv'\n"});
  // Help wins over an operand, wherever it stands.
  all.push_back({"telshow", {"x.msg", "--help"}, 0, "--utf8", ""});
  // Without a file the caller sees the usage line it always saw; the log
  // gets the synopsis --help shows.
  all.push_back({"telshow", {"--help"}, 0, "Usage: telshow [--utf8] {filename.msg | -}\n", ""});
  all.push_back({"telshow", {}, 2, "Usage: TELSHOW {filename.msg}\r\n",
                 "telshow: no file named\nUsage: telshow [--utf8] {filename.msg | -}\n"});
  all.push_back({"telshow", {"QTX"}, 1, "File not Found: QTX\r\n", "telshow: QTX: is a directory\n"});
  all.push_back({"korv_ed", {"BOOKS", "--help"}, 0, "KORAVEN", ""});
  return all;
}

TEST(CommandLines, HelpVersionAndUsageErrorsTouchNothing) {
  for (const Case& c : cases()) {
    std::string shown = c.program;
    for (const std::string& a : c.args) shown += " " + a;
    SCOPED_TRACE(shown);
    testsupport::TempDir root;
    fill_root(root);
    const auto before = snapshot(root);

    testsupport::ProcessOptions o;
    o.args = c.args;
    o.cwd = root.path();
    o.env = {{"KORAVEN", root.path()}, {"KORV_DRIVE_C", root.path()}};
    const auto r = testsupport::run_process(testsupport::built_program(c.program), o);

    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, c.status) << r.out << r.err;
    if (c.out_has.empty()) {
      EXPECT_EQ(r.out, "");
    } else {
      EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
    }
    if (c.err_has.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
    }
    EXPECT_EQ(snapshot(root), before);
  }
}

TEST(CommandLines, TelshowPreviewsInUtf8AndNamesTheGivenPath) {
  testsupport::TempDir dir;
  dir.write("greet.msg", "Caf\x82 \xC9\xCD\xBB\r\n\x01hBold");

  testsupport::ProcessOptions o;
  o.cwd = dir.path();
  o.args = {"greet.msg"};
  auto plain = testsupport::run_process(testsupport::built_program("telshow"), o);
  EXPECT_EQ(plain.exit_code, 0) << plain.err;
  EXPECT_NE(plain.out.find("Caf\x82 \xC9\xCD\xBB\r\n\x1b[1mBold"), std::string::npos);  // bytes as they are

  o.args = {"--utf8", "greet.msg"};
  auto preview = testsupport::run_process(testsupport::built_program("telshow"), o);
  EXPECT_EQ(preview.exit_code, 0) << preview.err;
  EXPECT_EQ(preview.out, "\r\nCaf\u00E9 \u2554\u2550\u2557\r\n\x1b[1mBold\x1b[0m");

  o.args = {"--utf8", "Missing/greet.msg"};
  auto missing = testsupport::run_process(testsupport::built_program("telshow"), o);
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.out.find("File not Found: MISSING/GREET.MSG"), std::string::npos) << missing.out;
  EXPECT_EQ(missing.err, "telshow: Missing/greet.msg: No such file or directory\n");
}

TEST(CommandLines, QtxexpSaysWhichSettingIsWrong) {
  testsupport::TempDir root;
  fill_root(root);
  root.write("qtx.ctl", "XXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n");
  const auto before = snapshot(root);
  testsupport::ProcessOptions o;
  o.cwd = root.path();
  const auto r = testsupport::run_process(testsupport::built_program("qtxexp"), o);
  EXPECT_EQ(r.exit_code, 1);
  // The fixed line stays alone on standard output.
  EXPECT_NE(r.out.find("\nError in QTX.CTL file\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "qtxexp: qtx.ctl line 1: the merchant ID \"XXXX\" has 4 characters, not 5\n");
  EXPECT_EQ(snapshot(root), before);
}

}  // namespace
