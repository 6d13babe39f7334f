// qtxexp as a timer runs it: from any folder with --root, telling a
// settings fault from a quiet day, setting aside what is no transaction,
// keeping bank details to their owner, trusting no planted journal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "export_files.hpp"
#include "qtxexp_runner.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using qtxtest::daily_of;
using qtxtest::line;
using qtxtest::run_qtxexp;
using qtxtest::RunOptions;

constexpr const char* kBanner = "QTXEXP - QTX check transactions to dBase III\n";

mode_t mode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class Unattended : public ::testing::Test {
 protected:
  void SetUp() override {
    old_umask = ::umask(077);
    write_ctl("QTX\\", "DBFILES\\");
    root.write("QTX/qtxtem.dbf", qtxtest::template_bytes());
    root.write("QTX/trans.seq", "17\r\n");
    fs::create_directory(root.file("DBFILES"));
  }
  void TearDown() override { ::umask(old_umask); }

  void write_ctl(const std::string& qtx, const std::string& dbf) const {
    root.write("qtx.ctl", "XXXXX\r\n" + qtx + "\r\n\r\n" + dbf + "\r\n");
  }

  RunOptions options(std::vector<std::string> args = {}) const {
    RunOptions o{{{"KORV_CLOCK", "2024-12-25 10:00:00"}, {"KORV_DRIVE_C", std::nullopt}}, std::nullopt, {}};
    o.args = std::move(args);
    return o;
  }

  std::map<std::string, std::string> snapshot() const { return qtxtest::snapshot(root.path()); }

  mode_t old_umask = 0;
  testsupport::TempDir root;
  testsupport::TempDir elsewhere;
};

TEST_F(Unattended, RootOptionRunsAsIfStartedThere) {
  for (const char* option : {"--root", "-C"}) {
    root.write("QTX/daily.txt", daily_of(2));
    fs::remove(root.file("QTX/daily.seq"));
    fs::remove_all(root.file("DBFILES"));
    fs::create_directory(root.file("DBFILES"));
    RunOptions o = options({option, root.path()});
    o.cwd = elsewhere.path();
    auto run = run_qtxexp(root.path(), o);
    EXPECT_EQ(run.status, 0) << option << run.err;
    EXPECT_EQ(run.out, std::string(kBanner) + "Creating DBFILES\\CP1XXXXX.dbf\n2 records processed\n") << option;
    EXPECT_FALSE(root.exists("QTX/daily.txt")) << option;
    EXPECT_TRUE(root.exists("DBFILES/CP1XXXXX.dbf")) << option;
    EXPECT_TRUE(fs::is_empty(elsewhere.path())) << option;
  }
}

// A folder of qtx.ctl that is not there is a settings fault, told apart
// from a quiet day by its code, and nothing is touched.
TEST_F(Unattended, AMissingDirectoryIsASettingsErrorThatTouchesNothing) {
  struct Case {
    const char* label;
    const char* qtx;
    const char* dbf;
    std::vector<std::string> args;
    std::string err;  // "@" stands for the root
  };
  const std::vector<Case> cases = {
      {"QTX on an unmapped drive", "C:\\KORAVEN\\QTX\\", "DBFILES\\", {},
       "qtxexp: The QTX directory C:\\KORAVEN\\QTX\\ (line 2 of qtx.ctl) is /KORAVEN/QTX, which does not exist "
       "(KORV_DRIVE_C is not set, so drive C: is /); nothing was done.\n"},
      {"DBF folder missing", "QTX\\", "NODBF\\", {},
       "qtxexp: The DBF directory NODBF\\ (line 4 of qtx.ctl) is @/NODBF, which does not exist "
       "(no drive letter: under the data root); nothing was done.\n"},
      {"data root missing", "QTX\\", "DBFILES\\", {"--root", "@/nothing"},
       "qtxexp: The data root @/nothing cannot be used: No such file or directory; nothing was done.\n"},
  };
  auto with_root = [&](std::string text) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, root.path());
    return text;
  };
  for (const Case& c : cases) {
    write_ctl(c.qtx, c.dbf);
    root.write("QTX/daily.txt", daily_of(1));
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(with_root(a));
    const auto before = snapshot();
    auto run = run_qtxexp(root.path(), options(args));
    EXPECT_EQ(run.status, 78) << c.label << run.out << run.err;
    EXPECT_EQ(run.err, with_root(c.err)) << c.label;
    EXPECT_EQ(snapshot(), before) << c.label;
    EXPECT_FALSE(root.exists("QTX/qtxexp.lck")) << c.label;
  }
  // A QTX folder that is there but has no daily.txt is still a quiet day.
  write_ctl("QTX\\", "DBFILES\\");
  fs::remove(root.file("QTX/daily.txt"));
  auto quiet = run_qtxexp(root.path(), options());
  EXPECT_EQ(quiet.status, 1);
  EXPECT_EQ(quiet.out, std::string(kBanner) + "No records to process\n");
}

// A short line is no transaction: set aside whole, named by its number
// alone, while the day's other transactions are stored; the code says so.
TEST_F(Unattended, ALineWithoutItsFieldsIsSetAsideAndTheRunSaysSo) {
  const std::string short_line = "\"XXXXX\",\"S9\",\"SECRET-ACCOUNT\r\n";
  root.write("QTX/daily.bad", "an earlier line\r\n");
  root.write("QTX/daily.txt", daily_of(1) + std::string(1000, 'x') + "\r\n" + line({"XXXXX", "S2"}) + short_line);
  auto run = run_qtxexp(root.path(), options());
  EXPECT_EQ(run.status, 65) << run.err;
  EXPECT_EQ(run.err,
            "Warning: QTX\\daily.run line 3 is not 29 quoted fields; not stored, set aside in daily.bad\n"
            "Warning: QTX\\daily.run line 5 is not 29 quoted fields; not stored, set aside in daily.bad\n"
            "qtxexp: 2 lines of daily.run were not a transaction and are kept in QTX\\daily.bad; the other "
            "transactions are stored\n");
  EXPECT_NE(run.out.find("2 records processed\n"), std::string::npos) << run.out;
  EXPECT_EQ(qtxtest::check_tables(root.file("DBFILES"), 2), "rows=2 missing=0 doubled=0\n");
  EXPECT_EQ(root.read("QTX/daily.bad"), "an earlier line\r\n" + std::string(1000, 'x') + "\r\n" + short_line);
  EXPECT_FALSE(root.exists("QTX/daily.txt"));
  EXPECT_FALSE(root.exists("QTX/daily.run"));
}

// Bank details stay with their owner, whatever the umask.
TEST_F(Unattended, FilesOfTheRunKeepBankDetailsToTheirOwner) {
  ::umask(022);
  struct Case {
    const char* label;
    std::string table;           // the day's table, made beforehand with this mode (0: not there)
    mode_t table_before;
    mode_t table_after;
  };
  const std::vector<Case> cases = {
      {"new table", "DBFILES/CP1XXXXX.dbf", 0, 0600},
      {"existing table keeps its mode", "DBFILES/CP1XXXXX.dbf", 0640, 0640},
  };
  for (const Case& c : cases) {
    fs::remove_all(root.file("DBFILES"));
    fs::create_directory(root.file("DBFILES"));
    fs::permissions(root.file("DBFILES"), fs::perms::owner_all);
    fs::remove(root.file("QTX/daily.seq"));
    fs::remove(root.file("QTX/daily.bad"));
    if (c.table_before != 0) {
      root.write(c.table, qtxtest::template_bytes());
      ::chmod(root.file(c.table).c_str(), c.table_before);
    }
    root.write("QTX/daily.txt", daily_of(1) + "\"cut\r\n");
    ::chmod(root.file("QTX/daily.txt").c_str(), 0600);
    auto run = run_qtxexp(root.path(), options());
    EXPECT_EQ(run.status, 65) << c.label << run.err;
    EXPECT_EQ(mode_of(root.file(c.table)), c.table_after) << c.label;
    EXPECT_EQ(mode_of(root.file("QTX/daily.bad")), 0600u) << c.label;
    EXPECT_EQ(run.err.find("read by every account"), std::string::npos) << c.label;
  }
}

// daily.txt goes back as it was, mode and all, when a run stops; a folder
// or a day any account can read is named in one warning.
TEST_F(Unattended, ADayReadableByAllIsWarnedOfAndKeepsItsMode) {
  fs::permissions(root.file("DBFILES"), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  root.write("QTX/daily.txt", daily_of(1));
  ::chmod(root.file("QTX/daily.txt").c_str(), 0644);
  fs::remove(root.file("QTX/qtxtem.dbf"));  // the run stops
  auto run = run_qtxexp(root.path(), options());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("qtxexp: Warning: DBFILES\\ and QTX\\daily.txt can be read by every account of this "
                         "machine; the transactions hold bank details (chmod o-rwx)\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(mode_of(root.file("QTX/daily.txt")), 0644u);
  EXPECT_EQ(root.read("QTX/daily.txt"), daily_of(1));
}

// A writer that keeps daily.txt open past the wait: the run stores nothing
// and gives the day back under its name, for the next run.
TEST_F(Unattended, AWriterThatKeepsTheDayOpenStopsTheRunWithNothingStored) {
  root.write("QTX/daily.txt", daily_of(2));
  const int writer = ::open(root.file("QTX/daily.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const auto before = snapshot();
  RunOptions o = options();
  o.env.push_back({"KORV_LOCK_WAIT", "0.3"});
  auto run = run_qtxexp(root.path(), o);
  ::close(writer);
  EXPECT_EQ(run.status, 11) << run.err;
  EXPECT_NE(run.err.find("qtxexp: QTX\\daily.run is still held open by process " + std::to_string(::getpid()) +
                         " after 0 seconds (KORV_LOCK_WAIT)"),
            std::string::npos)
      << run.err;
  auto after = snapshot();
  after.erase("QTX/daily.seq");  // a run's sequence number is taken before it stores
  EXPECT_EQ(after, before);
  EXPECT_FALSE(root.exists("DBFILES/CP1XXXXX.dbf"));
}

// A planted journal never leads the run to a file it did not make.
TEST_F(Unattended, APlantedJournalTouchesNothing) {
  struct Case {
    const char* label;
    const char* title;
    const char* how;
    int status;
  };
  const std::vector<Case> cases = {
      {"delete, earlier title", "QTXEXP run journal", "new", 100},
      {"delete", "QTXEXP run journal 2", "new", 77},
      {"truncate", "QTXEXP run journal 2", "existing\r\n0\r\n\r\n", 77},
  };
  elsewhere.write("file", "precious");
  for (const Case& c : cases) {
    root.write("QTX/daily.txt", daily_of(1));
    const std::string journal =
        std::string(c.title) + "\r\nappending\r\n" + elsewhere.file("file") + "\r\n" + c.how + "\r\n";
    root.write("QTX/qtxexp.jnl", journal);
    const auto before = snapshot();
    auto run = run_qtxexp(root.path(), options());
    EXPECT_EQ(run.status, c.status) << c.label << run.err;
    EXPECT_EQ(elsewhere.read("file"), "precious") << c.label;
    EXPECT_EQ(snapshot(), before) << c.label;
  }
}

TEST_F(Unattended, HelpNamesTheOptionsCodesAndVariables) {
  auto run = run_qtxexp(root.path(), options({"--help"}));
  EXPECT_EQ(run.status, 0);
  for (const char* text : {"-C, --root=DIR", "KORV_LOCK_WAIT", "KORV_DRIVE_", "  11 ", "  65 ", "  77 ", "  78 "})
    EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
  EXPECT_FALSE(root.exists("QTX/qtxexp.lck"));

  root.write("QTX/daily.txt", daily_of(1));
  auto no_dir = run_qtxexp(root.path(), options({"--root"}));
  EXPECT_EQ(no_dir.status, 2);
  EXPECT_NE(no_dir.err.find("qtxexp: option '--root' requires an argument\n"), std::string::npos) << no_dir.err;
  EXPECT_TRUE(root.exists("QTX/daily.txt"));
  EXPECT_FALSE(root.exists("QTX/qtxexp.lck"));
}

}  // namespace
