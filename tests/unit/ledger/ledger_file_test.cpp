/*
 * Exercises the functions that size, append to, read, replace and cut back a ledger CSV in a
 * temporary directory. An append is given the length the caller noted earlier and fails if the
 * file no longer has it; a missing ledger is made with its header and mode 0600. No call reads or
 * writes through a symbolic link at the ledger's name. Failures arrive as platform::RuntimeError,
 * whose exit code error_of returns so it can be compared with an errno.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "ledger/ledger_file.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "support/temp_dir.hpp"

namespace {

using ledger::LedgerLine;

// The 7345 cents of this line print as 73.45 in kRow, the text it is expected to become.
const LedgerLine kLine{"CP1XXXXX.dbf", "2024-12-25 23:45:00", "BK001", 3, 7345};
const std::string kHeader = "table,run,merchant_id,transactions,total\r\n";
const std::string kRow = "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,3,73.45\r\n";

mode_t mode_of(const std::string& path) {
  struct stat st {};
  // lstat so that a link reports its own mode, not its target's; only the permission bits are
  // kept, and 0 means nothing is at the path.
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Returns 0 when the step returns normally; any exception other than RuntimeError escapes and
// fails the test.
int error_of(const std::function<void()>& step) {
  try {
    step();
  } catch (const platform::RuntimeError& e) {
    return e.exit_code();
  }
  return 0;
}

struct LedgerFile : ::testing::Test {
  testsupport::TempDir dir;
  std::string name() const { return dir.file("sales.csv"); }
};

TEST_F(LedgerFile, ANewLedgerIsTheOwnersAloneAndStartsWithItsHeader) {
  ::umask(022);
  EXPECT_EQ(ledger::ledger_size(name()), 0u);
  ledger::append_to_ledger(name(), 0, {kLine});
  EXPECT_EQ(dir.read("sales.csv"), kHeader + kRow);
  EXPECT_EQ(mode_of(name()), 0600u);
  // Passing the length after the first append adds one row and no second header.
  ledger::append_to_ledger(name(), (kHeader + kRow).size(), {kLine});
  EXPECT_EQ(dir.read("sales.csv"), kHeader + kRow + kRow);
}

TEST_F(LedgerFile, ALastLineWithoutItsEndIsEndedBeforeTheNewOne) {
  dir.write("sales.csv", kHeader + "by hand");
  ledger::append_to_ledger(name(), (kHeader + "by hand").size(), {kLine});
  EXPECT_EQ(dir.read("sales.csv"), kHeader + "by hand\r\n" + kRow);
}

// The run noted the length when it began; a ledger changed since (by a
// hand, or a rebuild) is not written, as the run could not undo its lines.
TEST_F(LedgerFile, ALedgerThatChangedSinceTheRunBeganIsNotWritten) {
  dir.write("sales.csv", kHeader + kRow);
  // The noted length is shorter than the file, so nothing is appended; a noted length of 10 for a
  // missing file is refused too, and no file is made.
  EXPECT_NE(error_of([&] { ledger::append_to_ledger(name(), kHeader.size(), {kLine}); }), 0);
  EXPECT_NE(error_of([&] { ledger::append_to_ledger(dir.file("gone.csv"), 10, {kLine}); }), 0);
  EXPECT_EQ(dir.read("sales.csv"), kHeader + kRow);
  EXPECT_FALSE(dir.exists("gone.csv"));
}

TEST_F(LedgerFile, NothingIsReadOrWrittenThroughALinkAtItsName) {
  dir.write("elsewhere.csv", "kept\r\n");
  ASSERT_EQ(::symlink(dir.file("elsewhere.csv").c_str(), name().c_str()), 0);
  EXPECT_EQ(ledger::ledger_size(name()), std::nullopt);
  EXPECT_EQ(error_of([&] { ledger::append_to_ledger(name(), 6, {kLine}); }), ELOOP);
  EXPECT_EQ(error_of([&] { ledger::read_ledger(name()); }), ELOOP);
  EXPECT_EQ(error_of([&] { ledger::replace_ledger(name(), kHeader); }), ELOOP);
  // Cutting back through a link throws nothing and leaves the target whole.
  ledger::cut_ledger_back(name(), 0);
  EXPECT_EQ(dir.read("elsewhere.csv"), "kept\r\n");
  // A dangling link: no file is made where it points.
  ASSERT_EQ(::symlink(dir.file("made.csv").c_str(), dir.file("new.csv").c_str()), 0);
  EXPECT_NE(error_of([&] { ledger::append_to_ledger(dir.file("new.csv"), 0, {kLine}); }), 0);
  EXPECT_FALSE(dir.exists("made.csv"));
}

TEST_F(LedgerFile, CutBackRemovesOnlyWhatCameAfter) {
  dir.write("sales.csv", kHeader + kRow + kRow);
  ledger::cut_ledger_back(name(), (kHeader + kRow).size());
  EXPECT_EQ(dir.read("sales.csv"), kHeader + kRow);
  // A noted length past the end is not an error and changes nothing.
  ledger::cut_ledger_back(name(), 1000);  // shorter already: left alone
  EXPECT_EQ(dir.read("sales.csv"), kHeader + kRow);
  ledger::cut_ledger_back(dir.file("none.csv"), 0);
  EXPECT_FALSE(dir.exists("none.csv"));
}

TEST_F(LedgerFile, AReplacedLedgerIsTheOwnersAloneWhateverItWas) {
  dir.write("sales.csv", "old\r\n");
  ::chmod(name().c_str(), 0644);
  // The leftover temporary is gone after the replace, so a killed rebuild's file does not linger
  // beside the ledger.
  dir.write("sales.csv.korvtmp", "a killed rebuild's\r\n");
  ledger::replace_ledger(name(), kHeader + kRow);
  EXPECT_EQ(dir.read("sales.csv"), kHeader + kRow);
  EXPECT_EQ(mode_of(name()), 0600u);
  EXPECT_FALSE(dir.exists("sales.csv.korvtmp"));
  EXPECT_EQ(ledger::read_ledger(name()), kHeader + kRow);
  // A missing ledger reads as nullopt rather than throwing.
  EXPECT_EQ(ledger::read_ledger(dir.file("none.csv")), std::nullopt);
}

}  // namespace

namespace {

// A full disk at any step of an append leaves the ledger as it was: no
// half line for the next run's lines to join.
TEST_F(LedgerFile, AFullDiskAtAnyStepOfAnAppendLeavesNoPartOfTheLines) {
  namespace faults = platform::io_faults;
  // Once for a missing ledger, where the header is part of what must not be left half written, and
  // once for a ledger already holding a row.
  for (const std::string& before : {std::string(), kHeader + kRow}) {
    // n is the number of steps let through before the next one fails with ENOSPC; the loop stops
    // at the first n the append gets past, so every earlier step has been failed once.
    for (int n = 0;; ++n) {
      // Each try restarts from the same file, as the check after it compares with before.
      if (before.empty())
        ::unlink(name().c_str());
      else
        dir.write("sales.csv", before);
      faults::fail_step_after(n, ENOSPC);
      const int err = error_of([&] { ledger::append_to_ledger(name(), before.size(), {kLine, kLine}); });
      faults::clear();
      if (err == 0) break;
      EXPECT_EQ(err, ENOSPC) << "step " << n;
      EXPECT_EQ(dir.read("sales.csv"), before) << "step " << n;
    }
    // The final, unfaulted append wrote both lines, after a header when the ledger was new.
    EXPECT_EQ(dir.read("sales.csv"), (before.empty() ? kHeader : before) + kRow + kRow);
  }
}

}  // namespace
