// qtxexp as a timer runs it: from any folder with --root, telling a
// settings fault from a quiet day, setting aside what is no transaction,
// keeping bank details to their owner, trusting no planted journal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export_files.hpp"
#include "platform/file_lock.hpp"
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
      // A root named by --root that holds no qtx.ctl is a wrong root, not a
      // quiet day: the timer must see it.
      {"data root without qtx.ctl", "QTX\\", "DBFILES\\", {"--root", "@/QTX"},
       "qtxexp: Error! QTX.CTL file not found in the data root @/QTX; --root must name the folder that holds "
       "QTX.CTL (korvinst makes it). Nothing was done.\n"},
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
  // The root is named as DOS and Linux see it, on a drive of KORV_DRIVE_<X>.
  RunOptions on_drive = options({"--root", root.file("QTX")});
  on_drive.env.push_back({"KORV_DRIVE_D", root.path()});
  auto dos = run_qtxexp(root.path(), on_drive);
  EXPECT_EQ(dos.status, 78);
  EXPECT_EQ(dos.out, kBanner);
  EXPECT_NE(dos.err_as_shown.find(" in the data root D:\\QTX\\ (" + root.file("QTX") + "); "), std::string::npos)
      << dos.err_as_shown;
  // Without --root the settings keep their own message and code.
  fs::remove(root.file("qtx.ctl"));
  auto bare = run_qtxexp(root.path(), options());
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.out, std::string(kBanner) + "Error! QTX.CTL file not found!\n");
  EXPECT_EQ(bare.err, "");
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

// daily.txt goes back as it was, mode and all, when a run stops.
TEST_F(Unattended, AStoppedRunGivesTheDayBackWithItsMode) {
  root.write("QTX/daily.txt", daily_of(1));
  ::chmod(root.file("QTX/daily.txt").c_str(), 0644);
  fs::remove(root.file("QTX/qtxtem.dbf"));  // the run stops
  auto run = run_qtxexp(root.path(), options());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(mode_of(root.file("QTX/daily.txt")), 0644u);
  EXPECT_EQ(root.read("QTX/daily.txt"), daily_of(1));
}

// Only a process that holds daily.txt open for writing holds a run up: a
// reader (tail -f, a backup, a virus scanner) does not. A writer that keeps
// it open past the wait stops the run with nothing stored, the day given
// back under its name and daily.seq as it was (no table name used up).
TEST_F(Unattended, OnlyAWriterThatKeepsTheDayOpenStopsTheRun) {
  struct Case {
    const char* label;
    int flags;
    int status;
  } cases[] = {{"reader", O_RDONLY, 0}, {"appending writer", O_WRONLY | O_APPEND, 11}, {"reader and writer", O_RDWR, 11}};
  for (const Case& c : cases) {
    fs::remove_all(root.file("DBFILES"));
    fs::create_directory(root.file("DBFILES"));
    root.write("QTX/trans.seq", "17\r\n");
    root.write("QTX/daily.seq", "2\r\n12/25/24\r\n");
    root.write("QTX/daily.txt", daily_of(2));
    const int holder = ::open(root.file("QTX/daily.txt").c_str(), c.flags | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    const auto before = snapshot();
    RunOptions o = options();
    o.env.push_back({"KORV_LOCK_WAIT", "0.3"});
    auto run = run_qtxexp(root.path(), o);
    ::close(holder);
    EXPECT_EQ(run.status, c.status) << c.label << run.err;
    if (c.status == 0) {
      EXPECT_EQ(run.out, std::string(kBanner) + "Creating DBFILES\\CP3XXXXX.dbf\n2 records processed\n") << c.label;
      EXPECT_EQ(root.read("QTX/daily.seq"), "3\r\n12/25/24\r\n") << c.label;
      EXPECT_FALSE(root.exists("QTX/daily.txt")) << c.label;
      continue;
    }
    EXPECT_NE(run.err.find("qtxexp: QTX\\daily.run is still held open for writing by process " +
                           std::to_string(::getpid()) + " after 0.3 seconds (KORV_LOCK_WAIT)"),
              std::string::npos)
        << c.label << run.err;
    EXPECT_EQ(run.out.find("Creating"), std::string::npos) << c.label << run.out;
    EXPECT_EQ(snapshot(), before) << c.label;
    // The next run takes the name the stopped one would have taken.
    auto next = run_qtxexp(root.path(), options());
    EXPECT_EQ(next.status, 0) << c.label << next.err;
    EXPECT_TRUE(root.exists("DBFILES/CP3XXXXX.dbf")) << c.label;
  }
}

// KORV_LOCK_WAIT is checked before anything else: a value that is no number
// of seconds is a usage error that touches nothing; a valid one is told
// back as given.
TEST_F(Unattended, KorvLockWaitIsCheckedAndToldBackAsGiven) {
  root.write("QTX/daily.txt", daily_of(1));
  struct Case {
    const char* value;
    int status;
    std::string err;  // a line of standard error
  };
  const std::string refused = "' is not a number of seconds from 0 to 86400 (such as 60 or 1.5)\n";
  const std::vector<Case> cases = {
      {"abc", 2, "qtxexp: KORV_LOCK_WAIT='abc" + refused},
      {"-1", 2, "qtxexp: KORV_LOCK_WAIT='-1" + refused},
      {"1e3", 2, "qtxexp: KORV_LOCK_WAIT='1e3" + refused},
      {" 5", 2, "qtxexp: KORV_LOCK_WAIT=' 5" + refused},
      {"86401", 2, "qtxexp: KORV_LOCK_WAIT='86401" + refused},
      // A run lock held by this test: the valid waits run out.
      {"0", 11, "after 0 seconds; nothing was done"},
      {"0.25", 11, "after 0.25 seconds; nothing was done"},
  };
  std::optional<platform::FileLock> lock;
  for (const Case& c : cases) {
    if (c.status != 2 && !lock) {
      lock = platform::FileLock::try_acquire(root.file("QTX/qtxexp.lck"));
      ASSERT_TRUE(lock.has_value());
    }
    const auto before = snapshot();
    RunOptions o = options();
    o.env.push_back({"KORV_LOCK_WAIT", c.value});
    auto run = run_qtxexp(root.path(), o);
    EXPECT_EQ(run.status, c.status) << c.value << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.value << "\n" << run.err;
    EXPECT_EQ(snapshot(), before) << c.value;
    if (c.status != 2) continue;
    EXPECT_EQ(run.out, "") << c.value;
    EXPECT_FALSE(root.exists("QTX/qtxexp.lck")) << c.value;
  }
}

// A warning for each place of bank details another account can get at,
// and for no other: a folder on the way that lets nobody through hides a
// readable file. Each names the Linux path and the chmod that mends it.
TEST_F(Unattended, BankDetailsOthersCanReachAreWarnedOfAndNoOthers) {
  const std::string outer = fs::path(root.path()).parent_path().string();
  const std::string host = root.path();
  struct Case {
    const char* label;
    mode_t outer, root, qtx, daily, bad, dbf, table;  // table 0: the run makes it
    std::vector<std::string> warnings;
  };
  auto file = [&](const std::string& dos, const std::string& linux_name) {
    return "qtxexp: Warning: " + dos + " (" + host + "/" + linux_name + ") can be read by every account of this "
           "machine (chmod o-rwx " + host + "/" + linux_name + "); it holds bank details\n";
  };
  auto folder = [&](const std::string& what, const std::string& dos, const std::string& linux_name,
                    const std::string& verb) {
    return "qtxexp: Warning: the " + what + " directory " + dos + " (" + host + "/" + linux_name + "/) can be " +
           verb + " by every account of this machine (chmod o-rwx " + host + "/" + linux_name +
           "/); the transactions in it hold bank details\n";
  };
  const std::string day = file("QTX\\daily.txt", "QTX/daily.txt");
  const std::vector<Case> cases = {
      {"the QTX folder closed", 0755, 0755, 0700, 0644, 0644, 0700, 0644, {}},
      {"the data root closed", 0755, 0700, 0755, 0644, 0644, 0777, 0644, {}},
      {"the folder above the root closed", 0700, 0755, 0755, 0644, 0644, 0777, 0644, {}},
      {"QTX searchable only", 0711, 0711, 0711, 0644, 0600, 0700, 0, {day}},
      {"owner's alone", 0755, 0755, 0700, 0600, 0600, 0700, 0600, {}},
      {"everything open",
       0755, 0755, 0755, 0644, 0644, 0777, 0644,
       {folder("QTX", "QTX\\", "QTX", "listed"), folder("DBF", "DBFILES\\", "DBFILES", "listed and changed"), day,
        file("QTX\\daily.bad", "QTX/daily.bad"), file("DBFILES\\CP1XXXXX.dbf", "DBFILES/CP1XXXXX.dbf")}},
  };
  for (const Case& c : cases) {
    fs::remove(root.file("QTX/daily.seq"));
    fs::remove(root.file("DBFILES/CP1XXXXX.dbf"));
    root.write("QTX/daily.bad", "an earlier line\r\n");
    root.write("QTX/daily.txt", daily_of(1));
    if (c.table != 0) {
      root.write("DBFILES/CP1XXXXX.dbf", qtxtest::template_bytes());
      ::chmod(root.file("DBFILES/CP1XXXXX.dbf").c_str(), c.table);
    }
    ::chmod(root.file("QTX/daily.txt").c_str(), c.daily);
    ::chmod(root.file("QTX/daily.bad").c_str(), c.bad);
    ::chmod(root.file("QTX").c_str(), c.qtx);
    ::chmod(root.file("DBFILES").c_str(), c.dbf);
    ::chmod(host.c_str(), c.root);
    ::chmod(outer.c_str(), c.outer);
    auto run = run_qtxexp(root.path(), options());
    ::chmod(outer.c_str(), 0700);
    EXPECT_EQ(run.status, 0) << c.label << run.err_as_shown;
    std::string expected;
    for (const std::string& w : c.warnings) expected += w;
    EXPECT_EQ(run.err_as_shown, expected) << c.label;
    EXPECT_EQ(qtxtest::check_tables(root.file("DBFILES"), 1), "rows=1 missing=0 doubled=0\n") << c.label;
  }
}

// Root in another account's data root would leave root's files there: one
// warning says so, and the run goes on.
TEST_F(Unattended, ARunAsRootInAnotherAccountsRootWarnsOnce) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: the run must be root's, the data root another account's";
  root.write("QTX/daily.txt", daily_of(1));
  const uid_t nobody = 65534;
  ASSERT_EQ(::chown(root.path().c_str(), nobody, nobody), 0);
  auto run = run_qtxexp(root.path(), options());
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string warning = "qtxexp: Warning: running as root in a data root that belongs to ";
  EXPECT_EQ(run.err.rfind(warning, 0), 0u) << run.err;
  EXPECT_EQ(run.err.find(warning, 1), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;

  // Root in its own data root has nothing to be warned of.
  ASSERT_EQ(::chown(root.path().c_str(), 0, 0), 0);
  root.write("QTX/daily.txt", daily_of(1));
  auto own = run_qtxexp(root.path(), options());
  EXPECT_EQ(own.err, "");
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
      {"delete", "QTXEXP run journal 3", "new", 77},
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
  for (const char* text : {"-C, --root=DIR", "KORV_LOCK_WAIT", "KORV_DRIVE_", "  11 ", "  13 ", "  65 ", "  77 ", "  78 "})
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
