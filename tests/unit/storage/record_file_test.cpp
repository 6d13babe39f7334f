// Typed record files: whole records only, a partial tail never lost by
// accident, bulk ranges, truncation, and failures as run-time errors.
#include "storage/record_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace {

using storage::RecordFile;
using platform::RuntimeError;
using testsupport::TempDir;

// Record length used throughout; every count, index and range below is in records of this size.
constexpr std::size_t kSize = 10;

std::string rec(char c) { return std::string(kSize, c); }

// Runs f and returns the exit code of the RuntimeError it throws, or 0 if it returns normally; any
// other exception passes through.
int error_code_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.exit_code();
  }
  return 0;
}

TEST(RecordFile, CountsOnlyWholeRecords) {
  struct Case {
    std::size_t bytes;
    std::size_t count;
  };
  // Only whole records count: 25 bytes hold two records and a 5-byte remainder, so the count is 2,
  // and 9 bytes give 0.
  const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {25, 2}, {30, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    TempDir d;
    d.write("F.DAT", std::string(c.bytes, 'x'));
    RecordFile f = RecordFile::open(d.file("F.DAT"), kSize);
    EXPECT_EQ(f.count(), c.count);
  }
}

TEST(RecordFile, KeepsAPartialTailUntilARecordReplacesIt) {
  TempDir d;
  d.write("F.DAT", rec('a') + rec('b') + "tail!");
  {
    RecordFile f = RecordFile::open(d.file("F.DAT"), kSize);
    EXPECT_EQ(f.read(1), rec('b'));
    f.write(0, rec('A'));
  }
  // Rewriting record 0 left the 5-byte tail after record 1 as it was.
  EXPECT_EQ(d.read("F.DAT"), rec('A') + rec('b') + "tail!");
  {
    RecordFile f = RecordFile::open(d.file("F.DAT"), kSize);
    // The tail is not a record, so index 2 is past the end even though bytes exist there.
    EXPECT_EQ(error_code_of([&] { f.read(2); }), 100);  // read beyond the end
    // Writing record 2 overwrites the 5-byte tail with a full 10-byte record, growing the file to
    // 30 bytes.
    f.write(2, rec('c'));
    EXPECT_EQ(f.count(), 3u);
  }
  EXPECT_EQ(d.read("F.DAT"), rec('A') + rec('b') + rec('c'));
}

TEST(RecordFile, ReadingAnEmptyFileIsAnErrorNotACrash) {
  TempDir d;
  d.write("E.DAT", "");
  RecordFile f = RecordFile::open(d.file("E.DAT"), kSize);
  EXPECT_EQ(f.count(), 0u);
  EXPECT_EQ(error_code_of([&] { f.read(0); }), 100);
  // A zero-length range at index 0 is allowed on an empty file and gives an empty string.
  EXPECT_EQ(f.read_range(0, 0), "");
}

TEST(RecordFile, PadsShortRecordsWithZerosAndCutsLongOnes) {
  TempDir d;
  {
    RecordFile f = RecordFile::create(d.file("F.DAT"), kSize);
    f.write(0, "abc");
    f.write(1, "0123456789TOO LONG");
  }
  // "abc" is padded to 10 bytes with seven NULs, and the 18-byte value keeps only its first 10.
  EXPECT_EQ(d.read("F.DAT"), std::string("abc\0\0\0\0\0\0\0", 10) + "0123456789");
}

TEST(RecordFile, ReadsAndWritesRangesAndTruncates) {
  TempDir d;
  RecordFile f = RecordFile::create(d.file("F.DAT"), kSize);
  f.write_range(0, rec('a') + rec('b') + rec('c') + rec('d') + rec('e'));
  EXPECT_EQ(f.count(), 5u);
  EXPECT_EQ(f.read_range(1, 3), rec('b') + rec('c') + rec('d'));

  // An insert in place: records from 1 on move one up, the new one goes in at 1.
  std::string moved = f.read_range(1, 4);
  // read_range(1, 4) copied b to e into a string first, so writing them at 2 cannot read its own
  // output; the file grows to six records.
  f.write_range(2, moved);
  f.write(1, rec('X'));
  EXPECT_EQ(f.read_range(0, f.count()), rec('a') + rec('X') + rec('b') + rec('c') + rec('d') + rec('e'));

  // truncate keeps the first 2 records and drops the rest.
  f.truncate(2);
  EXPECT_EQ(f.count(), 2u);
  f.close();
  EXPECT_EQ(d.read("F.DAT"), rec('a') + rec('X'));
}

TEST(RecordFile, CreateEmptiesAnExistingFile) {
  TempDir d;
  d.write("F.DAT", rec('z') + rec('z'));
  RecordFile f = RecordFile::create(d.file("F.DAT"), kSize);
  EXPECT_EQ(f.count(), 0u);
}

TEST(RecordFile, FindsItsFileWithoutRegardToCase) {
  TempDir d;
  d.write("KORAVEN.CAT", rec('p'));
  RecordFile f = RecordFile::open(d.file("koraven.cat"), kSize);
  EXPECT_EQ(f.read(0), rec('p'));
}

TEST(RecordFile, MissingFilesAndDirectoriesAreRunTimeErrors) {
  TempDir d;
  // Q's drive variable is unset and R's names a directory that does not exist; both drive-letter
  // names must still fail with ENOENT.
  testsupport::ScopedEnv unmapped("KORV_DRIVE_Q", std::nullopt);
  testsupport::ScopedEnv mapped_to_nothing("KORV_DRIVE_R", d.file("no_such_drive_dir"));
  struct Case {
    std::string name;
    int code;
  };
  const Case cases[] = {
      {d.file("MISSING.DAT"), ENOENT},
      {d.file("nodir/F.DAT"), ENOENT},
      {"Q:\\korv_no_such_dir\\F.DAT", ENOENT},
      {"R:\\KORAVEN\\F.DAT", ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      RecordFile::open(c.name, kSize);
      ADD_FAILURE() << "opened";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.exit_code(), c.code);
      // The error carries the name exactly as the caller gave it, drive letter and backslashes
      // included.
      EXPECT_EQ(e.file(), c.name);
      EXPECT_NE(e.report().find("Runtime error 2: "), std::string::npos) << e.report();
    }
  }
  EXPECT_EQ(error_code_of([&] { RecordFile::create(d.file("nodir/F.DAT"), kSize); }), ENOENT);
}

TEST(RecordFile, AFailedWriteIsARunTimeErrorAndChangesNothing) {
  TempDir d;
  d.write("F.DAT", rec('a'));
  RecordFile f = RecordFile::open(d.file("F.DAT"), kSize);
  // Makes the next write fail; the fault is cleared before any assertion so a failing check cannot
  // leave it set for later writes.
  platform::io_faults::fail_write_after(0);
  int code = error_code_of([&] { f.write(0, rec('b')); });
  platform::io_faults::clear();
  EXPECT_EQ(code, 28);  // ENOSPC: the disk is full
  // The failed write left the stored record as it was.
  EXPECT_EQ(d.read("F.DAT"), rec('a'));
  f.write(0, rec('c'));  // the seam is off again
  EXPECT_EQ(d.read("F.DAT"), rec('c'));
}

TEST(RecordFile, MovesOwnershipOfTheOpenFile) {
  TempDir d;
  d.write("F.DAT", rec('a'));
  RecordFile f = RecordFile::open(d.file("F.DAT"), kSize);
  // After the move g serves reads and keeps the file's name.
  RecordFile g = std::move(f);
  EXPECT_EQ(g.read(0), rec('a'));
  EXPECT_EQ(g.name(), d.file("F.DAT"));
}

}  // namespace
