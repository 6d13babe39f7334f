// File and directory operations of the DOS interface.
#include "platform/files.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::TempDir;

// The cases show file_exists matches names without regard to case and through drive mappings. It
// answers false for any name with * or ?, even when a file matches the pattern, and false for the
// empty name.
TEST(FileExists, NeverForSearchPatterns) {
  TempDir d;
  d.write("QTX.CTL", "x");
  d.write("sub/A.TXT", "x");
  // Maps drive K to the temporary folder for this test only, so "K:\\..." names resolve inside it.
  testsupport::ScopedEnv drive("KORV_DRIVE_K", d.path());
  struct Case {
    std::string name;
    bool exists;
  };
  const Case cases[] = {
      {d.file("QTX.CTL"), true},
      {d.file("qtx.ctl"), true},
      {"K:\\qtx.ctl", true},
      {"K:\\SUB", true},
      {d.file("sub"), true},
      {d.file("QTX.BAK"), false},
      {d.file("*.CTL"), false},
      {d.file("QTX.?TL"), false},
      {d.file("Q*"), false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::file_exists(c.name), c.exists);
  }
  EXPECT_TRUE(platform::is_directory("K:\\sub"));
  EXPECT_FALSE(platform::is_directory("K:\\QTX.CTL"));
}

// The error code a call ends with, 0 when it returns.
template <typename Call>
int os_code_of(Call call) {
  // Only RuntimeError is caught; any other exception leaves the test. A result of 0 therefore also
  // proves the call returned normally.
  try {
    call();
  } catch (const platform::RuntimeError& e) {
    return e.exit_code();
  }
  return 0;
}

// The codes are the host errno values. A second make_dir of the same name gives EEXIST, and a
// missing parent gives ENOENT.
TEST(Directories, MakeChangeAndDeleteThrowTheOsCode) {
  TempDir d;
  EXPECT_EQ(os_code_of([&] { platform::make_dir(d.file("NEW")); }), 0);
  EXPECT_EQ(os_code_of([&] { platform::make_dir(d.file("NEW")); }), EEXIST);
  EXPECT_EQ(os_code_of([&] { platform::make_dir(d.file("none/NEW")); }), ENOENT);
  EXPECT_EQ(os_code_of([&] { platform::change_dir(d.file("missing")); }), ENOENT);
  EXPECT_EQ(os_code_of([&] { platform::delete_file(d.file("missing.txt")); }), ENOENT);
  d.write("gone.txt", "x");
  // GONE.TXT finds gone.txt by case-insensitive lookup, so the existing file is the one removed.
  EXPECT_EQ(os_code_of([&] { platform::delete_file(d.file("GONE.TXT")); }), 0);
  EXPECT_FALSE(d.exists("gone.txt"));

  // change_dir moves the whole process; ScopedCwd puts the directory back so later tests run where
  // they began.
  testsupport::ScopedCwd keep(d.path());
  EXPECT_EQ(os_code_of([&] { platform::change_dir(d.file("new")); }), 0);  // found as NEW
  // The last four characters are compared, proving the directory entered has the spelling on disk,
  // NEW, not the "new" that was asked for.
  EXPECT_EQ(platform::current_dir().substr(platform::current_dir().size() - 4), "/NEW");
}

TEST(Directories, TheErrorNamesThePath) {
  TempDir d;
  try {
    platform::make_dir(d.file("none/NEW"));
    ADD_FAILURE() << "made a directory in a missing one";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.exit_code(), ENOENT);
    EXPECT_EQ(e.file(), d.file("none/NEW"));
  }
}

TEST(DeleteFileBestEffort, RemovesWhatItCanAndNeverThrows) {
  TempDir d;
  d.write("HALF.DBF", "x");
  platform::delete_file_best_effort(d.file("half.dbf"));
  EXPECT_FALSE(d.exists("HALF.DBF"));
  EXPECT_NO_THROW(platform::delete_file_best_effort(d.file("HALF.DBF")));
  EXPECT_NO_THROW(platform::delete_file_best_effort(d.file("none/X.DBF")));
}

TEST(CopyFile, CopiesWholeFilesOrThrowsTheReason) {
  TempDir d;
  std::string big;
  // Because 7 is odd, i*7 mod 256 takes every value over any 256 consecutive i. So the 5000 bytes
  // hold every byte value, NUL included.
  for (int i = 0; i < 5000; ++i) big += static_cast<char>(i * 7);  // several blocks, every byte value
  d.write("SRC.DAT", big);
  d.write("EMPTY.DAT", "");
  // The target starts longer than both sources, so a copy that did not truncate would leave old
  // bytes behind; the empty copy checks exactly that.
  d.write("DST.DAT", "old and longer than nothing");

  platform::copy_file(d.file("src.dat"), d.file("DST.DAT"));
  EXPECT_EQ(d.read("DST.DAT"), big);
  platform::copy_file(d.file("EMPTY.DAT"), d.file("DST.DAT"));
  EXPECT_EQ(d.read("DST.DAT"), "");
  EXPECT_EQ(os_code_of([&] { platform::copy_file(d.file("MISSING.DAT"), d.file("X.DAT")); }), ENOENT);
  EXPECT_FALSE(d.exists("X.DAT"));
  EXPECT_EQ(os_code_of([&] { platform::copy_file(d.file("SRC.DAT"), d.file("nodir/X.DAT")); }), ENOENT);
}

TEST(CopyFile, RefusesToCopyAFileOntoItself) {
  TempDir d;
  d.write("SRC.DAT", "keep me");
  // A hard link is the same file under another name, so it tests a same-file check that a
  // comparison of names alone would miss.
  ASSERT_EQ(::link(d.file("SRC.DAT").c_str(), d.file("HARD.DAT").c_str()), 0);
  testsupport::ScopedEnv drive("KORV_DRIVE_K", d.path());
  const std::string same_file[] = {d.file("SRC.DAT"), d.file("src.dat"), "K:\\SRC.DAT", d.file("HARD.DAT")};
  for (const std::string& to : same_file) {
    SCOPED_TRACE(to);
    EXPECT_EQ(os_code_of([&] { platform::copy_file(d.file("SRC.DAT"), to); }), EINVAL);
    // The source is read back after each refusal, to show the refused copy did not empty it.
    EXPECT_EQ(d.read("SRC.DAT"), "keep me");
  }
}

// A link at the target's name, to the source or to anything else, is
// replaced by the copy; what it led to is never written.
TEST(CopyFile, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
  TempDir d;
  d.write("SRC.DAT", "new bytes");
  d.write("outside/secret", "secret");
  ASSERT_EQ(::chmod(d.file("outside/secret").c_str(), 0600), 0);
  for (const std::string& leads_to : {d.file("outside/secret"), d.file("SRC.DAT"), d.file("outside/none")}) {
    SCOPED_TRACE(leads_to);
    ::unlink(d.file("DST.DAT").c_str());
    ASSERT_EQ(::symlink(leads_to.c_str(), d.file("DST.DAT").c_str()), 0);
    platform::copy_file(d.file("SRC.DAT"), d.file("DST.DAT"));
    struct stat st {};
    ASSERT_EQ(::lstat(d.file("DST.DAT").c_str(), &st), 0);
    // lstat looks at DST itself. A regular file there means the link was replaced rather than
    // written through.
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(d.read("DST.DAT"), "new bytes");
    EXPECT_EQ(d.read("SRC.DAT"), "new bytes");
    EXPECT_EQ(d.read("outside/secret"), "secret");
    ASSERT_EQ(::stat(d.file("outside/secret").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_FALSE(d.exists("outside/none"));
  }
}

TEST(CopyFile, AFailedWriteThrowsItsReasonNamingTheTarget) {
  TempDir d;
  d.write("SRC.DAT", std::string(5000, 's'));
  // Going by the IoFaults test, one write proceeds and the second fails. With no code given, this
  // test expects ENOSPC.
  platform::io_faults::fail_write_after(1);
  try {
    platform::copy_file(d.file("SRC.DAT"), d.file("DST.DAT"));
    ADD_FAILURE() << "the failed write went unreported";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.exit_code(), ENOSPC);  // what the caller tells the sysop
    EXPECT_EQ(e.file(), d.file("DST.DAT"));
  }
  // Cleared so the armed failure cannot hit writes in later tests; nothing between arming and here
  // aborts the test.
  platform::io_faults::clear();
}

TEST(ReadFile, ReadsEveryByteOrThrows) {
  TempDir d;
  // The explicit length of 6 keeps the embedded NUL, which a constructor from a plain char pointer
  // would stop at. The bytes also include 0x1A and CR LF, and all must come back unchanged.
  std::string bytes("a\0b\x1a\r\n", 6);
  d.write("B.BIN", bytes);
  EXPECT_EQ(platform::read_file(d.file("b.bin")), bytes);
  EXPECT_THROW(platform::read_file(d.file("none.bin")), platform::RuntimeError);
}

TEST(IoFaults, FailsExactlyTheChosenWrite) {
  using platform::io_faults::Op;
  using platform::io_faults::Verdict;
  // Write 1 and write 2 proceed and write 3 fails with errno set to EIO. The Sync in between is
  // not counted.
  platform::io_faults::fail_write_after(2, EIO);
  EXPECT_EQ(platform::io_faults::next(Op::Write), Verdict::Proceed);
  EXPECT_EQ(platform::io_faults::next(Op::Sync), Verdict::Proceed);  // only writes count
  EXPECT_EQ(platform::io_faults::next(Op::Write), Verdict::Proceed);
  EXPECT_EQ(platform::io_faults::next(Op::Write), Verdict::Fail);
  EXPECT_EQ(errno, EIO);
  platform::io_faults::clear();
  EXPECT_EQ(platform::io_faults::next(Op::Write), Verdict::Proceed);
}

}  // namespace
