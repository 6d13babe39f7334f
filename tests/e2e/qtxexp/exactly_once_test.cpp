// Every transaction of daily.txt reaches the tables exactly once, however a
// run ends: killed at any file step, killed at random, stopped by a signal,
// or racing another run; and the sales ledger counts each table's records
// exactly once with them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "export_files.hpp"
#include "platform/file_lock.hpp"
#include "platform/io_faults.hpp"
#include "qtxexp_runner.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using qtxtest::check_tables;
using qtxtest::daily_of;
using qtxtest::line;
using qtxtest::run_qtxexp;
using qtxtest::RunOptions;

constexpr const char* kClock = "2024-12-25 10:00:00";

std::string all_once(int transactions) {
  return "rows=" + std::to_string(transactions) + " missing=0 doubled=0\n";
}

// A data root with its settings, template and DBF folder.
void set_up(const testsupport::TempDir& root) {
  root.write("qtx.ctl", "XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n");
  root.write("QTX/qtxtem.dbf", qtxtest::template_bytes());
  root.write("QTX/trans.seq", "17\r\n");
  fs::create_directories(root.file("DBFILES"));
}

RunOptions clean() { return RunOptions{{{"KORV_CLOCK", kClock}}, std::nullopt, {}}; }

// The run's file steps end the process (a kill), fail from step n on (a
// full disk), or meet a hang-up just before step n, through the file
// layer's seam.
struct Fault {
  const char* variable;
  const char* suffix;
  int exit_code;
  int other_exit_code;  // a template that cannot be copied makes no table: 2
};
constexpr Fault kCrash{"KORV_CRASH_AFTER", "", platform::io_faults::kCrashExit, platform::io_faults::kCrashExit};
constexpr Fault kFullDisk{"KORV_FAIL_AFTER", ":28", 28, 2};
// A hang-up arriving just before the step: the run undoes what it began
// (129), or finishes when its records are stored; before the run takes its
// signals in hand the signal ends it (-1).
constexpr Fault kHangUp{"KORV_SIGNAL_AFTER", ":1", 129, -1};

RunOptions fault_after(const Fault& fault, int steps) {
  return RunOptions{{{"KORV_CLOCK", kClock}, {fault.variable, std::to_string(steps) + fault.suffix}},
                    std::nullopt,
                    {}};
}

// Nothing of a finished run is left to consume or mend.
void expect_consumed(const testsupport::TempDir& root, const std::string& label) {
  EXPECT_FALSE(root.exists("QTX/daily.txt")) << label;
  EXPECT_FALSE(root.exists("QTX/trans.seq")) << label;
  EXPECT_FALSE(root.exists("QTX/qtxexp.jnl")) << label;
}

struct FaultCase {
  const char* label;
  Fault fault;
  int earlier;      // transactions a first run stored in the day's table
  bool short_line;  // today's file holds a line to set aside
  // Today's transactions: a few, or enough for the table to be written in
  // several blocks, each while the next is made.
  int today = 4;
};

// About 2.5 MB of records: three blocks.
constexpr int kBlocksOfRecords = 5000;

const std::string kShortLine = "\"XXXXX\",\"cut short\r\n";

// daily.seq before today's run: the day before (a new table), or a count
// that names the earlier run's table again (appended to). After it, the
// run's number.
std::string seq_before(const FaultCase& c) { return c.earlier > 0 ? "0\r\n12/25/24\r\n" : "9\r\n12/24/24\r\n"; }
const std::string kSeqAfter = "1\r\n12/25/24\r\n";

// The real program ended (or failed, or hung up) at every file step in
// turn, then run again. daily.seq moves with the records: a run that
// stored nothing leaves it as it was.
TEST(ExactlyOnce, AFaultAtAnyStepThenARunStoresEachTransactionOnce) {
  const FaultCase cases[] = {{"crash, new table", kCrash, 0, false},
                             {"crash, existing table", kCrash, 2, false},
                             {"crash, a line set aside", kCrash, 2, true},
                             {"full disk, new table", kFullDisk, 0, false},
                             {"full disk, existing table", kFullDisk, 2, false},
                             {"full disk, a line set aside", kFullDisk, 0, true},
                             {"hang-up, new table", kHangUp, 0, false},
                             {"hang-up, existing table", kHangUp, 2, false},
                             {"hang-up, a line set aside", kHangUp, 2, true},
                             {"crash, new table of blocks", kCrash, 0, false, kBlocksOfRecords},
                             {"crash, blocks appended", kCrash, 2, false, kBlocksOfRecords},
                             {"full disk, new table of blocks", kFullDisk, 0, false, kBlocksOfRecords},
                             {"full disk, blocks appended", kFullDisk, 2, true, kBlocksOfRecords},
                             {"hang-up, new table of blocks", kHangUp, 0, false, kBlocksOfRecords},
                             {"hang-up, blocks appended", kHangUp, 2, false, kBlocksOfRecords}};
  // A run that finishes after a hang-up may have had it or not: how many
  // steps a run has is learnt from the kills, which come first.
  std::map<std::tuple<int, bool, int>, int> steps_of_run;
  for (const FaultCase& c : cases) {
    const int today = c.today;
    const bool hang_up = std::string(c.fault.variable) == kHangUp.variable;
    const auto known_steps = steps_of_run.find({c.earlier, c.short_line, c.today});
    ASSERT_TRUE(!hang_up || known_steps != steps_of_run.end()) << c.label;
    const int last_step = hang_up ? known_steps->second : 200;
    bool completed = false;
    for (int step = 0; !completed && step < last_step; ++step) {
      const std::string label = std::string(c.label) + ", at step " + std::to_string(step);
      testsupport::TempDir root;
      set_up(root);
      if (c.earlier > 0) {
        // An earlier run of the day; daily.seq then set back, so that the
        // next run takes the same table name again and appends to it.
        root.write("QTX/daily.txt", daily_of(c.earlier));
        ASSERT_EQ(run_qtxexp(root.path(), clean()).status, 0);
        root.write("QTX/trans.seq", "18\r\n");
      }
      root.write("QTX/daily.seq", seq_before(c));
      // Today's transactions follow the earlier ones: S3.. after S1, S2.
      root.write("QTX/daily.txt", daily_of(today, c.earlier + 1) + (c.short_line ? kShortLine : ""));
      const int done = c.short_line ? 65 : 0;
      auto faulted = run_qtxexp(root.path(), fault_after(c.fault, step));
      ASSERT_TRUE(faulted.in_time) << label;
      if (faulted.status == done && !hang_up) {
        completed = true;  // the run has fewer steps than this
        steps_of_run.emplace(std::tuple{c.earlier, c.short_line, c.today}, step);
      } else if (faulted.status != done) {
        ASSERT_TRUE(faulted.status == c.fault.exit_code || faulted.status == c.fault.other_exit_code)
            << label << ": " << faulted.status << "\n" << faulted.err;
        // Unless the run got as far as its commit, daily.seq is as it was.
        const bool day_left = root.exists("QTX/daily.txt") || root.exists("QTX/daily.run");
        if (root.read("QTX/qtxexp.jnl").find("\r\ncommitted\r\n") == std::string::npos) {
          EXPECT_EQ(root.read("QTX/daily.seq"), day_left ? seq_before(c) : kSeqAfter) << label;
        }
        auto again = run_qtxexp(root.path(), clean());
        ASSERT_TRUE(again.status == done || again.status == 0 || again.status == 1) << label << again.out << again.err;
      }
      EXPECT_EQ(check_tables(root.file("DBFILES"), c.earlier + today), all_once(c.earlier + today)) << label;
      EXPECT_EQ(root.read("QTX/daily.seq"), kSeqAfter) << label;
      EXPECT_EQ(qtxtest::check_ledger(root.path(), root.file("DBFILES")), "") << label;
      expect_consumed(root, label);
      EXPECT_FALSE(root.exists("QTX/daily.run")) << label;
      if (c.short_line) {
        EXPECT_EQ(root.read("QTX/daily.bad"), kShortLine) << label;
      }
    }
    EXPECT_TRUE(completed || hang_up) << c.label;
  }
}

// Real runs on a big day, killed outright at seeded random moments, one
// after the other, then a run that is left to finish.
TEST(ExactlyOnce, RunsKilledAtRandomThenARunStoreEachTransactionOnce) {
  constexpr int kTransactions = 100000;
  constexpr int kKills = 6;
  testsupport::TempDir root;
  set_up(root);
  root.write("QTX/daily.txt", daily_of(kTransactions));
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> delay_ms(0, 900);
  const std::string log = root.file("runs.log");
  for (int i = 0; i < kKills; ++i) {
    pid_t pid = qtxtest::start_qtxexp(root.path(), {{"KORV_CLOCK", kClock}}, log);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(random)));
    ::kill(pid, SIGKILL);
    qtxtest::wait_for(pid);
  }
  auto last = run_qtxexp(root.path(), clean());
  EXPECT_TRUE(last.status == 0 || last.status == 1) << last.out << last.err;
  EXPECT_EQ(check_tables(root.file("DBFILES"), kTransactions), all_once(kTransactions)) << root.read("runs.log");
  EXPECT_EQ(qtxtest::check_ledger(root.path(), root.file("DBFILES")), "") << root.read("runs.log");
  expect_consumed(root, "after the kills");
}

// Two runs started together (a scheduler and a sysop): one stores the day,
// the other waits for it and then finds nothing left to do.
TEST(ExactlyOnce, TwoRunsStartedTogetherStoreEachTransactionOnce) {
  constexpr int kTransactions = 3000;
  const std::string day = daily_of(kTransactions);
  for (int trial = 0; trial < 20; ++trial) {
    testsupport::TempDir root;
    set_up(root);
    root.write("QTX/daily.txt", day);
    const std::string log = root.file("runs.log");
    pid_t first = qtxtest::start_qtxexp(root.path(), {{"KORV_CLOCK", kClock}}, log);
    pid_t second = qtxtest::start_qtxexp(root.path(), {{"KORV_CLOCK", kClock}}, log);
    int a = qtxtest::wait_for(first), b = qtxtest::wait_for(second);
    const std::string label = "trial " + std::to_string(trial) + ":\n" + root.read("runs.log");
    EXPECT_TRUE((a == 0 && b == 1) || (a == 1 && b == 0)) << a << " " << b << " " << label;
    EXPECT_EQ(check_tables(root.file("DBFILES"), kTransactions), all_once(kTransactions)) << label;
    EXPECT_EQ(qtxtest::check_ledger(root.path(), root.file("DBFILES")), "") << label;
    expect_consumed(root, label);
  }
}

// A run that cannot get the lock in time says who holds it and touches
// nothing.
TEST(ExactlyOnce, ARunThatCannotGetTheLockStopsWithoutTouchingAnything) {
  testsupport::TempDir root;
  set_up(root);
  root.write("QTX/daily.txt", daily_of(3));
  auto lock = platform::FileLock::try_acquire(root.file("QTX/qtxexp.lck"));
  ASSERT_TRUE(lock.has_value());
  RunOptions options = clean();
  options.env.push_back({"KORV_LOCK_WAIT", "0.3"});
  auto run = run_qtxexp(root.path(), options);
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(run.status, 11);
  EXPECT_NE(run.out.find("Waiting for the export run of process " + pid + " to end\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.err, "qtxexp: Another export run (process " + pid +
                         ") is still working in QTX\\ after 0.3 seconds; nothing was done. Try again later.\n");
  EXPECT_TRUE(root.exists("QTX/daily.txt"));
  EXPECT_FALSE(root.exists("QTX/daily.seq"));
  EXPECT_TRUE(fs::is_empty(root.file("DBFILES")));
}

// SIGTERM, SIGINT or SIGHUP during a run: it undoes its records (or, when
// they are all stored already, finishes) before it ends.
TEST(ExactlyOnce, AStopSignalUndoesOrFinishesTheRun) {
  constexpr int kTransactions = 100000;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string label = "signal " + std::to_string(sig);
    testsupport::TempDir root;
    set_up(root);
    root.write("QTX/daily.txt", daily_of(kTransactions));
    const std::string log = root.file("run.log");
    pid_t pid = qtxtest::start_qtxexp(root.path(), {{"KORV_CLOCK", kClock}}, log);
    // Sent once the run has begun its table.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!root.exists("QTX/qtxexp.jnl") && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ::kill(pid, sig);
    int status = qtxtest::wait_for(pid);
    if (status == 128 + sig) {
      EXPECT_NE(root.read("run.log").find("Export interrupted by signal " + std::to_string(sig)), std::string::npos)
          << root.read("run.log");
      EXPECT_TRUE(root.exists("QTX/daily.txt")) << label;
      EXPECT_TRUE(root.exists("QTX/trans.seq")) << label;
      EXPECT_FALSE(root.exists("QTX/qtxexp.jnl")) << label;
      EXPECT_TRUE(fs::is_empty(root.file("DBFILES"))) << label;
      ASSERT_EQ(run_qtxexp(root.path(), clean()).status, 0) << label;
    } else {
      EXPECT_EQ(status, 0) << label << root.read("run.log");
    }
    EXPECT_EQ(check_tables(root.file("DBFILES"), kTransactions), all_once(kTransactions)) << label;
    EXPECT_EQ(qtxtest::check_ledger(root.path(), root.file("DBFILES")), "") << label;
    expect_consumed(root, label);
  }
}

// The program outside that writes daily.txt, as such programs do: open,
// append, close; a new file gets its first line. Now and then it keeps the
// file open over a few lines. Lines carry SUB_IDs S1..S<count>.
[[noreturn]] void append_lines(const std::string& daily, int count) {
  int held = -1;
  for (int i = 1; i <= count; ++i) {
    int fd = held;
    if (fd < 0) fd = ::open(daily.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
      fd = ::open(daily.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) {
        --i;  // made by no one after all, or just now: try again
        continue;
      }
      const std::string first = "\"QTX daily transactions\"\r\n";
      if (::write(fd, first.data(), first.size()) != static_cast<ssize_t>(first.size())) ::_exit(3);
    }
    const std::string l = line({"XXXXX", "S" + std::to_string(i)});
    if (::write(fd, l.data(), l.size()) != static_cast<ssize_t>(l.size())) ::_exit(3);
    if (held < 0 && i % 50 == 0) {
      held = fd;  // kept open over the next lines, a few milliseconds
    } else if (held >= 0 && i % 50 != 10) {
      ::usleep(300);
    } else {
      ::close(fd);
      held = -1;
    }
    if (i % 16 == 0) ::usleep(100);
  }
  if (held >= 0) ::close(held);
  ::_exit(0);
}

// Another process appends to daily.txt in a tight loop while runs follow
// one another, a third of them killed outright: every line written is
// stored once or left for the next run; none is lost or doubled.
TEST(ExactlyOnce, LinesAppendedWhileRunsComeAndGoAreStoredOnceOrLeft) {
  constexpr int kLines = 20000;
  testsupport::TempDir root;
  set_up(root);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) append_lines(root.file("QTX/daily.txt"), kLines);
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> delay_us(0, 20000);
  const std::string log = root.file("runs.log");
  int runs = 0, killed = 0, status = 0;
  for (; ::waitpid(writer, &status, WNOHANG) == 0; ++runs) {
    pid_t pid = qtxtest::start_qtxexp(root.path(), {{"KORV_CLOCK", kClock}}, log);
    if (runs % 3 == 2) {
      std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
      ::kill(pid, SIGKILL);
      ++killed;
    }
    qtxtest::wait_for(pid);
    // Every run of the day takes a table name of its own; 44 are there.
    fs::remove(root.file("QTX/daily.seq"));
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
  EXPECT_GT(runs, 10) << "too few runs overlapped the writer";

  // written = stored + left
  const int left =
      qtxtest::transaction_lines(root.file("QTX/daily.txt")) + qtxtest::transaction_lines(root.file("QTX/daily.run"));
  const std::string before_last = check_tables(root.file("DBFILES"), kLines);
  if (!root.exists("QTX/qtxexp.jnl")) {  // a killed run's journal may still hold some back
    EXPECT_EQ(before_last, "rows=" + std::to_string(kLines - left) + " missing=" + std::to_string(left) +
                               " doubled=0\n")
        << runs << " runs, " << killed << " killed\n" << root.read("runs.log");
  }
  // A run that finds both daily.run (left by a killed run) and a daily.txt
  // begun since exports daily.run only; the next run takes daily.txt.
  for (int last_runs = 0; last_runs < 2 && (root.exists("QTX/daily.run") || root.exists("QTX/daily.txt") ||
                                            root.exists("QTX/qtxexp.jnl"));
       ++last_runs) {
    fs::remove(root.file("QTX/daily.seq"));
    auto last = run_qtxexp(root.path(), clean());
    EXPECT_TRUE(last.status == 0 || last.status == 1) << last.out << last.err;
  }
  EXPECT_EQ(check_tables(root.file("DBFILES"), kLines), all_once(kLines))
      << runs << " runs, " << killed << " killed\n" << root.read("runs.log");
  EXPECT_EQ(qtxtest::check_ledger(root.path(), root.file("DBFILES")), "") << root.read("runs.log");
  expect_consumed(root, "after the writer");
  EXPECT_FALSE(root.exists("QTX/daily.run"));
}

}  // namespace
