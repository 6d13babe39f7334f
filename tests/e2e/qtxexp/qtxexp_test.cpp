/*
 * End-to-end tests of qtxexp run in a scratch data root. Each test gets qtx.ctl, the template
 * table, trans.seq and an empty DBFILES folder, and sets its clock through KORV_CLOCK. Tests of
 * successful runs check the exact standard output, which files are consumed, daily.seq and the
 * exported records as dbfread reads them. Tests of failed runs use stopped_run: it snapshots the
 * root, runs, and requires the exit code and an unchanged root with no "Creating" line.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export_files.hpp"
#include "qtxexp/transaction_table.hpp"
#include "qtxexp_runner.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using qtxtest::run_qtxexp;
using qtxtest::RunOptions;

// Standard output begins with this line on every run these tests check.
const char* const kBanner = "QTXEXP - QTX check transactions to dBase III\n";
// Standard error ends with this line whenever the template cannot be used or a file fails to read
// or write.
const char* const kKept = "qtxexp: Export stopped: no record was stored; daily.txt and trans.seq are kept.\n";

using qtxtest::daily_of;
using qtxtest::line;

// Options with only a fixed clock, given as "YYYY-MM-DD hh:mm:ss".
RunOptions on(const char* clock) { return RunOptions{{{"KORV_CLOCK", clock}}, std::nullopt, {}}; }

class QtxexpRun : public ::testing::Test {
 protected:
  // Files and folders the owner's alone, as the bank details want them:
  // otherwise every run warns.
  void SetUp() override {
    old_umask = ::umask(077);
    // The lines give the merchant ID, the QTX folder and the DBF folder; the settings test below
    // shows that a four-character merchant or a missing DBF path is refused.
    root.write("qtx.ctl", "XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n\r\n\r\nC:\\SBBS\\DATA\\MSGS\\\r\n");
    root.write("QTX/qtxtem.dbf", template_bytes());
    // A present trans.seq lets the tests check that a successful run consumes it while a stopped
    // one keeps it.
    root.write("QTX/trans.seq", "17\r\n");
    fs::create_directory(root.file("DBFILES"));
  }

  static std::string template_bytes() { return qtxtest::template_bytes(); }

  std::map<std::string, std::string> snapshot() const { return qtxtest::snapshot(root.path()); }

  // The records of a table as an independent dBase reader sees them: a line
  // with the count, then one line a record with the values of `fields`
  // joined by "|". Raw values are the field's bytes as stored, blanks and all.
  std::string read_with_dbfread(const std::string& table,
                                const std::string& fields = "MER_ID SUB_ID ENTRY_DATE",
                                bool raw = false) const {
    // In raw mode each value is the field's stored bytes, decoded as cp437, so padding and
    // unparsed dates stay visible.
    root.write("check.py",
               "import dbfread, sys\n"
               "raw = sys.argv[3] == 'raw'\n"
               "t = dbfread.DBF(sys.argv[1], char_decode_errors='strict', raw=raw)\n"
               "print(len(t))\n"
               "for r in t:\n"
               "  values = [r[f] for f in sys.argv[2].split()]\n"
               "  print('|'.join(v.decode('cp437') if raw else str(v) for v in values))\n");
    // The field list is single-quoted so the shell passes it as one argument, which the script
    // splits on blanks.
    std::string command = "/usr/bin/python3 " + root.file("check.py") + " " + root.file(table) + " '" + fields +
                          "' " + (raw ? "raw" : "parsed") + " 2>&1";
    return testsupport::run_shell(command).output;
  }

  // A stopped run leaves every file as it was, daily.seq included (it
  // used up no table name), and claims no table.
  void expect_nothing_lost(const qtxtest::Run& run, const std::map<std::string, std::string>& before,
                           const std::string& label = {}) {
    EXPECT_TRUE(run.in_time) << label;
    EXPECT_NE(run.status, 0) << label;
    EXPECT_EQ(snapshot(), before) << label << run.err;
    // A "Creating" line would mean the run got as far as the table.
    EXPECT_EQ(run.out.find("Creating"), std::string::npos) << label << run.out;
  }

  // A run on the files as they are that stops with `status` and loses
  // nothing; the run, for its messages.
  qtxtest::Run stopped_run(int status, const std::string& label = {}, const char* clock = "2024-12-25 08:00:00") {
    // The snapshot is taken before the run so that any change the run makes shows up in
    // expect_nothing_lost.
    const auto before = snapshot();
    qtxtest::Run run = run_qtxexp(root.path(), on(clock));
    EXPECT_EQ(run.status, status) << label;
    expect_nothing_lost(run, before, label);
    return run;
  }

  void TearDown() override { ::umask(old_umask); }

  mode_t old_umask = 0;
  testsupport::TempDir root;
};

// A day with two transactions on a fresh root.
TEST_F(QtxexpRun, FirstRunOfTheDayMakesTheTableAndConsumesTheFiles) {
  root.write("QTX/daily.txt", daily_of(2));
  auto run = run_qtxexp(root.path(), on("2024-12-25 10:00:00"));
  ASSERT_TRUE(run.in_time);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kBanner) + "Creating DBFILES\\CP1XXXXX.dbf\n2 records processed\n");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(root.exists("QTX/daily.txt"));
  EXPECT_FALSE(root.exists("QTX/trans.seq"));
  // daily.seq holds the run count of the day and that day's date: 1 and 12/25/24 after this first
  // run.
  EXPECT_EQ(root.read("QTX/daily.seq"), "1\r\n12/25/24\r\n");
  // The date 12/24/24 from daily_of is stored as 2024-12-24.
  EXPECT_EQ(read_with_dbfread("DBFILES/CP1XXXXX.dbf"), "2\nXXXXX|S1|2024-12-24\nXXXXX|S2|2024-12-24\n");
  // The template is copied, never changed.
  EXPECT_EQ(root.read("QTX/qtxtem.dbf"), template_bytes());
}

TEST_F(QtxexpRun, SequenceCountsRunsOfADayAndStartsAgainNextDay) {
  struct Step {
    const char* clock;
    const char* table;
  } steps[] = {{"2024-12-25 08:00:00", "CP1XXXXX"},
               {"2024-12-25 09:00:00", "CP2XXXXX"},
               {"2024-12-26 08:00:00", "CQ1XXXXX"},
               {"2025-11-10 08:00:00", "BA1XXXXX"}};
  for (const Step& s : steps) {
    root.write("QTX/daily.txt", daily_of(1));
    auto run = run_qtxexp(root.path(), on(s.clock));
    EXPECT_EQ(run.status, 0) << s.clock << run.err;
    EXPECT_NE(run.out.find(std::string("Creating DBFILES\\") + s.table + ".dbf\n"), std::string::npos) << run.out;
    EXPECT_TRUE(root.exists(std::string("DBFILES/") + s.table + ".dbf")) << s.table;
  }
}

// The program must use the real clock and give the table name checked below.
TEST_F(QtxexpRun, TheRealClockNamesTheTable) {
  root.write("QTX/daily.txt", daily_of(1));
  RunOptions options;
  // faketime preloads itself, which AddressSanitizer must be told to allow.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string asan_options = (asan ? std::string(asan) + ":" : std::string()) + "verify_asan_link_order=0";
  // nullopt removes KORV_CLOCK from the environment so that only faketime sets the time.
  options.env = {{"KORV_CLOCK", std::nullopt}, {"ASAN_OPTIONS", asan_options}};
  options.wrapper = {"/usr/bin/faketime", "2024-11-10 12:00:00"};
  auto run = run_qtxexp(root.path(), options);
  EXPECT_EQ(run.status, 0) << run.err;
  // BA1 is the same name the sequence test expects for 2025-11-10, so the year does not change it.
  EXPECT_TRUE(root.exists("DBFILES/BA1XXXXX.dbf")) << run.out << run.err;
}

TEST_F(QtxexpRun, AnExistingTableIsAppendedTo) {
  root.write("QTX/daily.txt", daily_of(2));
  ASSERT_EQ(run_qtxexp(root.path(), on("2024-12-25 08:00:00")).status, 0);
  // Without daily.seq the next run repeats sequence 1 and finds its table.
  fs::remove(root.file("QTX/daily.seq"));
  // If this text were copied as the template, dbfread could not read the table, so the check below
  // proves the existing table was kept.
  root.write("QTX/qtxtem.dbf", "a template that must not be copied again");
  // A second merchant ID and a dashed date go into the appended record.
  root.write("QTX/daily.txt", "\"header\"\r\n" + line({"YYYYY", "S3", "", "", "01-05-96"}));
  auto run = run_qtxexp(root.path(), on("2024-12-25 09:00:00"));
  EXPECT_EQ(run.status, 0) << run.err;
  // The "Creating" line appears even when the table already exists.
  EXPECT_EQ(run.out, std::string(kBanner) + "Creating DBFILES\\CP1XXXXX.dbf\n1 records processed\n");
  EXPECT_EQ(read_with_dbfread("DBFILES/CP1XXXXX.dbf"),
            "3\nXXXXX|S1|2024-12-24\nXXXXX|S2|2024-12-24\nYYYYY|S3|1996-01-05\n");
}

TEST_F(QtxexpRun, LineFormatAsAStandardReaderSeesIt) {
  std::vector<std::string> first(qtxexp::kLineFields), second(qtxexp::kLineFields);
  first[0] = "ABCDEFGH";         // cut at the width of 5
  first[4] = "12-31-95";         // dashes where slashes belong
  first[6] = " Acme, Inc. ,";    // commas and blanks kept
  first[17] = "01/02/96";
  first[28] = "SYSOP";
  second[0] = "M2";
  second[28] = "LAST";
  std::string last_without_separator = line(second, "");
  last_without_separator.pop_back();
  // The first line is skipped as the title whatever it holds. The second line's values past the
  // last field are ignored. The third line loses its final comma through pop_back.
  root.write("QTX/daily.txt", line({"MER_ID", "SUB_ID", "a header, not a transaction"}) +
                                  line(first, "\"extra\",\"fields\",\r\n") + last_without_separator + "\r\n");
  auto run = run_qtxexp(root.path(), on("2024-12-25 08:00:00"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kBanner) + "Creating DBFILES\\CP1XXXXX.dbf\n2 records processed\n");

  const std::string fields = "MER_ID SUB_ID COMP_NAME ENTRY_DATE CK_DATE ENTERED_BY SYS1";
  // Raw values are blank-padded to the field width, and dates are stored as YYYYMMDD. MER_ID
  // "ABCDEFGH" is cut to "ABCDE", and "12-31-95" becomes 19951231.
  EXPECT_EQ(read_with_dbfread("DBFILES/CP1XXXXX.dbf", fields, true),
            "2\n"
            "ABCDE|          | Acme, Inc. ,                           |19951231|19960102|SYSOP     |          \n"
            "M2   |          |                                        |        |        |LAST      |          \n");
  // Blank dates read as None.
  EXPECT_EQ(read_with_dbfread("DBFILES/CP1XXXXX.dbf", "ENTRY_DATE CK_DATE"),
            "2\n1995-12-31|1996-01-02\nNone|None\n");
}

// A title line with no transactions still makes a table and consumes daily.txt.
TEST_F(QtxexpRun, HeaderLineOnlyStoresNothingAndStillConsumes) {
  root.write("QTX/daily.txt", daily_of(0));
  auto run = run_qtxexp(root.path(), on("2024-12-25 08:00:00"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(kBanner) + "Creating DBFILES\\CP1XXXXX.dbf\n0 records processed\n");
  // With no records the table is byte for byte the template.
  EXPECT_EQ(root.read("DBFILES/CP1XXXXX.dbf"), template_bytes());
  EXPECT_FALSE(root.exists("QTX/daily.txt"));
}

TEST_F(QtxexpRun, SettingsAndMissingTransactionsEndWithOne) {
  struct Case {
    const char* label;
    const char* qtx_ctl;  // nullptr: no qtx.ctl
    const char* out;
  } cases[] = {
      {"no qtx.ctl", nullptr, "Error! QTX.CTL file not found!\n"},
      {"merchant of 4", "XXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n", "Error in QTX.CTL file\n"},
      {"no DBF path", "XXXXX\r\nQTX\\\r\n\r\n\r\n", "Error in QTX.CTL file\n"},
      {"no daily.txt", "XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n", "No records to process\n"},
  };
  // Each case starts with qtx.ctl gone and writes its settings as QTX.CTL, so an upper-case name
  // must also be found. "no daily.txt" has valid settings but no day.
  for (const Case& c : cases) {
    fs::remove(root.file("qtx.ctl"));
    if (c.qtx_ctl) root.write("QTX.CTL", c.qtx_ctl);
    // daily.seq must survive every stopped run unchanged; the snapshot in stopped_run checks this.
    root.write("QTX/daily.seq", "3\r\n12/25/24\r\n");
    const auto run = stopped_run(1, c.label);
    EXPECT_EQ(run.out, std::string(kBanner) + c.out) << c.label;
    // The upper-case file is removed so the next case starts with no settings file.
    fs::remove(root.file("QTX.CTL"));
  }
}

TEST_F(QtxexpRun, TableThatCannotBeMadeStopsTheRunWithTwo) {
  struct Case {
    const char* label;
    std::optional<std::string> template_content;  // nullopt: no template
    bool dbf_directory;
    const char* err;
  } cases[] = {
      {"no template", std::nullopt, true,
       "qtxexp: Cannot create DBFILES\\CP1XXXXX.dbf: the template QTX\\qtxtem.dbf is missing\n"},
      {"template not a table", "just text", true, "qtxexp: DBFILES\\CP1XXXXX.DBF not a dBase III file\n"},
  };
  // Each case starts with no daily.seq and a day of three transactions, so the run would otherwise
  // make CP1XXXXX.
  for (const Case& c : cases) {
    fs::remove(root.file("QTX/qtxtem.dbf"));
    if (c.template_content) root.write("QTX/qtxtem.dbf", *c.template_content);
    if (c.dbf_directory)
      fs::create_directories(root.file("DBFILES"));
    else
      fs::remove_all(root.file("DBFILES"));
    fs::remove(root.file("QTX/daily.seq"));
    root.write("QTX/daily.txt", daily_of(3));
    // The run stops with 2 whether the template is missing or is not a dBase III file.
    const auto run = stopped_run(2, c.label);
    // The message names the table with an upper-case extension, and the kKept line follows.
    EXPECT_EQ(run.err, std::string(c.err) + kKept) << c.label;
    EXPECT_EQ(run.out.find("records processed"), std::string::npos) << c.label;
  }
}

TEST_F(QtxexpRun, ExistingTableThatIsNotDbaseStaysAsItWas) {
  root.write("QTX/daily.txt", daily_of(3));
  // A table already present that is not a dBase III file must be left as it was, which
  // stopped_run's snapshot checks.
  root.write("DBFILES/CP1XXXXX.DBF", "\x04 some other format");
  const auto run = stopped_run(2);
  EXPECT_EQ(run.err, std::string("qtxexp: DBFILES\\CP1XXXXX.DBF not a dBase III file\n") + kKept);
}

TEST_F(QtxexpRun, UnreadableFilesStopTheRunWithTheirErrorCode) {
  struct Case {
    const char* label;
    const char* directory;  // made a directory where a file belongs
    const char* err;
  } cases[] = {
      {"table", "DBFILES/CP1XXXXX.dbf", "qtxexp: Runtime error 21: Is a directory (DBFILES\\CP1XXXXX.DBF)\n"},
      {"daily.txt", "QTX/daily.txt/x", "qtxexp: Runtime error 21: Is a directory (QTX\\daily.txt)\n"},
  };
  // Each case starts with an empty DBFILES, no daily.seq, and a directory at one of the names the
  // run reads.
  for (const Case& c : cases) {
    fs::remove_all(root.file("DBFILES"));
    fs::create_directory(root.file("DBFILES"));
    fs::remove_all(root.file("QTX/daily.txt"));
    fs::remove(root.file("QTX/daily.seq"));
    fs::create_directories(root.file(c.directory));
    // In the daily.txt case daily.txt is now a directory, so only the table case writes a day.
    if (!root.exists("QTX/daily.txt")) root.write("QTX/daily.txt", daily_of(2));
    // 21 is the code for "Is a directory", as the message shows.
    const auto run = stopped_run(21, c.label);
    EXPECT_EQ(run.err, std::string(c.err) + kKept) << c.label;
  }
}

TEST_F(QtxexpRun, FileSizeLimitStopsTheRunWithoutLoss) {
  // An earlier run's table, then a day too big for the space left.
  root.write("QTX/daily.txt", daily_of(2));
  // The first run leaves CP1XXXXX with two records. Removing daily.seq makes the second run append
  // to that table.
  ASSERT_EQ(run_qtxexp(root.path(), on("2024-12-25 08:00:00")).status, 0);
  fs::remove(root.file("QTX/daily.seq"));
  root.write("QTX/trans.seq", "18\r\n");
  // 3000 transactions need more than the 200000 bytes prlimit allows.
  root.write("QTX/daily.txt", daily_of(3000));
  auto before = snapshot();
  // Through prlimit, as a shell's ulimit sets it: the size-limit signal is
  // not ignored for the program.
  RunOptions options = on("2024-12-25 09:00:00");
  options.wrapper = {"/usr/bin/prlimit", "--fsize=200000"};
  auto run = run_qtxexp(root.path(), options);
  EXPECT_EQ(run.status, 27) << run.out << run.err;  // EFBIG
  EXPECT_NE(run.err.find("qtxexp: Runtime error 27: File too large (DBFILES\\CP1XXXXX.DBF)\n"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(kKept), std::string::npos);
  EXPECT_EQ(run.out.find("records processed"), std::string::npos);
  // The earlier table keeps its bytes and the day and trans.seq are kept, as the snapshot
  // comparison proves.
  expect_nothing_lost(run, before);
}

TEST_F(QtxexpRun, FilesThatAreNotRegularAreRefusedBeforeAnythingIsWritten) {
  // A FIFO is placed at each input name in turn, with the other files restored for every case.
  for (const char* file : {"daily.txt", "trans.seq", "daily.seq", "qtxtem.dbf"}) {
    fs::remove_all(root.file("DBFILES"));
    fs::create_directory(root.file("DBFILES"));
    fs::remove(root.file("QTX/daily.seq"));
    root.write("QTX/daily.txt", daily_of(2));
    root.write("QTX/trans.seq", "17\r\n");
    root.write("QTX/qtxtem.dbf", template_bytes());
    const std::string fifo = root.file(std::string("QTX/") + file);
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto run = stopped_run(22, file);
    // Opening a FIFO for reading waits for a writer, so finishing within the deadline shows the
    // program refused it without opening it that way.
    ASSERT_TRUE(run.in_time) << file;
    EXPECT_EQ(run.err, std::string("qtxexp: Runtime error 22: Not a regular file (QTX\\") + file + ")\n" + kKept) << file;
    // The FIFO is left in place.
    EXPECT_TRUE(fs::is_fifo(fifo)) << file;
    fs::remove(fifo);
  }
}

TEST_F(QtxexpRun, DatesMeanTheirCenturyAndNonDatesAreStoredBlankWithAWarning) {
  std::vector<std::string> a(qtxexp::kLineFields), b(qtxexp::kLineFields), c(qtxexp::kLineFields);
  // The clock is 2026-12-12. 12/11/26 becomes 2026, 1/2/96 becomes 1996 with single digits
  // accepted, 01-01-45 becomes 2045 and 12/31/95 becomes 1995. 13/45/96 and 02/30/24 are not
  // dates.
  a[1] = "S1", a[4] = "12/11/26", a[17] = "1/2/96";
  b[1] = "S2", b[4] = "13/45/96", b[17] = "01-01-45";
  c[1] = "S3", c[4] = "12/31/95", c[17] = "02/30/24";
  root.write("QTX/daily.txt", line({"header"}) + line(a) + "\r\n" + line(b) + line(c));
  auto run = run_qtxexp(root.path(), on("2026-12-12 08:00:00"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "Warning: QTX\\daily.run line 4: ENTRY_DATE \"13/45/96\" is not a date; stored blank\n"
            "Warning: QTX\\daily.run line 5: CK_DATE \"02/30/24\" is not a date; stored blank\n");
  EXPECT_FALSE(root.exists("QTX/daily.txt"));
  // The table for 2026-12-12 is CC1XXXXX.
  EXPECT_EQ(read_with_dbfread("DBFILES/CC1XXXXX.dbf", "SUB_ID ENTRY_DATE CK_DATE"),
            "3\nS1|2026-12-11|1996-01-02\nS2|None|2045-01-01\nS3|1995-12-31|None\n");
}

TEST_F(QtxexpRun, FortyFifthRunOfADayStopsBeforeWritingAnything) {
  root.write("QTX/daily.txt", daily_of(1));
  // 44 runs are already counted for 12/25/24, so run 45 has no table name.
  root.write("QTX/daily.seq", "44\r\n12/25/24\r\n");
  const auto run = stopped_run(1, {}, "2024-12-25 23:00:00");
  EXPECT_NE(run.err.find("No table name left for run 45 of 12/25/24"), std::string::npos) << run.err;
}

TEST_F(QtxexpRun, DailySeqThatIsNotANumberIsARuntimeError) {
  root.write("QTX/daily.txt", daily_of(1));
  root.write("QTX/daily.seq", "one\r\n12/25/24\r\n");
  // A non-number in daily.seq stops the run with code 106 and changes nothing.
  const auto run = stopped_run(106);
  EXPECT_EQ(run.err, std::string("qtxexp: Runtime error 106: Invalid numeric format (QTX\\daily.seq)\n") + kKept);
}

TEST_F(QtxexpRun, DrivePathsAndUpperCaseNames) {
  fs::remove(root.file("qtx.ctl"));
  root.write("QTX.CTL", "XXXXX\r\nC:\\KORAVEN\\QTX\\\r\n\r\nC:\\KORAVEN\\DBFILES\\\r\n");
  root.write("c/KORAVEN/QTX/QTXTEM.DBF", template_bytes());
  fs::create_directories(root.file("c/KORAVEN/DBFILES"));
  root.write("c/KORAVEN/QTX/DAILY.TXT", daily_of(1));
  RunOptions options = on("2024-12-25 08:00:00");
  // KORV_DRIVE_C maps the DOS drive C: to the host folder root/c.
  options.env.push_back({"KORV_DRIVE_C", root.file("c")});
  auto run = run_qtxexp(root.path(), options);
  EXPECT_EQ(run.status, 0) << run.err;
  // Output keeps the DOS path from QTX.CTL, and the upper-case DAILY.TXT and QTXTEM.DBF are found
  // and used.
  EXPECT_EQ(run.out, std::string(kBanner) + "Creating C:\\KORAVEN\\DBFILES\\CP1XXXXX.dbf\n1 records processed\n");
  EXPECT_TRUE(root.exists("c/KORAVEN/DBFILES/CP1XXXXX.dbf"));
  EXPECT_FALSE(root.exists("c/KORAVEN/QTX/DAILY.TXT"));
}

}  // namespace
