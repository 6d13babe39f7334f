// The installation's folders, the copy of the distribution and the closing
// text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/closing_text.hpp"
#include "installer/copy_files.hpp"
#include "installer/install_tree.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "support/child_process.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::TempDir;

// DOS and POSIX forms both count. A drive with its backslash in either letter case, a lone
// backslash and a lone slash are roots; a named folder is not.
TEST(InstallTree, RootsAreTold) {
  const struct {
    const char* dest;
    bool root;
  } cases[] = {{"C:\\", true},          {"c:\\", true},  {"\\", true},           {"/", true},
               {"C:\\KORAVEN\\", false}, {"KORAVEN\\", false}, {"/srv/koraven/", false}};
  for (const auto& c : cases) EXPECT_EQ(installer::is_root_folder(c.dest), c.root) << c.dest;
}

TEST(InstallTree, MakesTheFolderAndWhatIsMissingOfItsSubFolders) {
  TempDir dir;
  ScopedEnv drive("KORV_DRIVE_C", dir.path());
  dir.write("KORAVEN/QTX/keep", "x");
  // QTX already exists in upper case, so the qtx sub-folder must be found regardless of letter
  // case instead of being made again beside it. Its file stays as it was.
  installer::make_install_tree("C:\\KORAVEN\\");
  EXPECT_TRUE(fs::is_directory(dir.file("KORAVEN/dbfiles")));
  EXPECT_TRUE(fs::is_directory(dir.file("KORAVEN/docs")));
  EXPECT_FALSE(fs::exists(dir.file("KORAVEN/qtx"))) << "QTX is found in any case";
  EXPECT_EQ(dir.read("KORAVEN/QTX/keep"), "x");

  // The root of a drive: only the sub-folders are made.
  installer::make_install_tree("C:\\");
  // For a drive root the sub-folders are made directly in the mapped folder. With no QTX there
  // yet, qtx is made in lower case.
  EXPECT_TRUE(fs::is_directory(dir.file("qtx")));
  EXPECT_TRUE(fs::is_directory(dir.file("docs")));
}

// Returns the permission bits of path, including setuid, setgid and sticky, or 0 when stat fails,
// so a missing folder shows up as mode 0.
unsigned mode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

// The QTX and DBF folders hold callers' bank details; a folder the sysop
// made already keeps the mode chosen for it.
TEST(InstallTree, FolderModes) {
  TempDir dir;
  ScopedEnv drive("KORV_DRIVE_C", dir.path());
  // A fixed umask of 022 makes the expected modes independent of the test process's own mask. The
  // old mask is put back after both installs.
  const mode_t was = ::umask(022);
  // An existing dbfiles with mode 0750 shows that a folder the install did not make keeps its
  // mode.
  fs::create_directories(dir.file("OLD/dbfiles"));
  ::chmod(dir.file("OLD/dbfiles").c_str(), 0750);
  // Under the 022 umask, NEW and docs come out 0755 while qtx and dbfiles come out 0700.
  installer::make_install_tree("C:\\NEW\\");
  installer::make_install_tree("C:\\OLD\\");
  ::umask(was);
  const struct {
    const char* folder;
    unsigned mode;
  } cases[] = {
      {"NEW", 0755},     {"NEW/qtx", 0700},      {"NEW/dbfiles", 0700}, {"NEW/docs", 0755},
      {"OLD/qtx", 0700}, {"OLD/dbfiles", 0750},  // existing: left as it was
  };
  for (const auto& c : cases) EXPECT_EQ(mode_of(dir.file(c.folder)), c.mode) << c.folder;
}

TEST(InstallTree, AFolderThatCannotBeMadeIsTheRunTimeError) {
  TempDir dir;
  ScopedEnv drive("KORV_DRIVE_C", dir.path());
  dir.write("FILE", "a file where a folder should be");
  const struct {
    const char* dest;
    int code;
  } cases[] = {{"C:\\FILE\\", ENOTDIR}, {"C:\\NO\\SUCH\\", ENOENT}};
  // The errno of the failed folder creation becomes the exit code. ENOTDIR is for a plain file
  // where the folder should be, and ENOENT for C:\NO\SUCH\, whose parent NO is not made.
  for (const auto& c : cases) {
    try {
      installer::make_install_tree(c.dest);
      ADD_FAILURE() << c.dest;
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.exit_code(), c.code) << c.dest;
    }
  }
  // The file that was in the way is neither replaced nor truncated.
  EXPECT_EQ(dir.read("FILE"), "a file where a folder should be");
}

TEST(CopyFiles, EveryRegularFileOfTheFolderButNotItsSubFolders) {
  TempDir dir;
  dir.write("dist/qtx.zip", "q");
  dir.write("dist/korv_ed.hlp", "help");
  dir.write("dist/sub/inner.txt", "not copied");
  dir.write("inst/KORV_ED.HLP", "old help");
  installer::Problems problems;
  // Folder names end in a slash and file names are joined straight onto them. The existing
  // KORV_ED.HLP is matched regardless of case and overwritten under its own spelling, so no
  // lower-case copy appears beside it. The sub-folder is not copied.
  installer::copy_folder_files(dir.file("dist/"), dir.file("inst/"), problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(dir.read("inst/qtx.zip"), "q");
  EXPECT_EQ(dir.read("inst/KORV_ED.HLP"), "help");
  EXPECT_FALSE(fs::exists(dir.file("inst/korv_ed.hlp")));
  EXPECT_FALSE(fs::exists(dir.file("inst/sub")));
}

TEST(CopyFiles, FromTheInstallationFolderItselfThereIsNothingToCopy) {
  TempDir dir;
  dir.write("inst/qtx.zip", "q");
  installer::Problems problems;
  // With the same folder as source and destination, nothing is reported and qtx.zip keeps its
  // byte.
  installer::copy_folder_files(dir.file("inst/"), dir.file("inst/"), problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(dir.read("inst/qtx.zip"), "q");
}

TEST(CopyFiles, AFileThatCannotBeCopiedIsALineAndTheOthersAreCopied) {
  TempDir dir;
  dir.write("dist/a.txt", "a");
  dir.write("dist/b.txt", "b");
  // On Linux a backslash is an ordinary byte of a name, but read as a DOS path this name climbs
  // two folders, so the copy refuses it.
  dir.write("dist/x\\..\\..\\evil", "names a path on DOS");
  // A folder named a.txt makes that one copy fail and gives the first problem line, while b.txt is
  // still copied.
  fs::create_directories(dir.file("inst/a.txt"));  // a folder in the way
  installer::Problems problems;
  installer::copy_folder_files(dir.file("dist/"), dir.file("inst/"), problems);
  ASSERT_EQ(problems.size(), 2u);
  // Only the start of the line is checked, since the reason after it is the system's error text.
  EXPECT_EQ(problems[0].rfind(dir.file("dist/a.txt") + ": not copied to " + dir.file("inst/") + ": ", 0), 0u)
      << problems[0];
  EXPECT_EQ(problems[1], dir.file("dist/x\\..\\..\\evil") + ": not copied, a backslash in a file name");
  EXPECT_EQ(dir.read("inst/b.txt"), "b");
  // Nothing named evil appears beside dist and inst.
  EXPECT_FALSE(fs::exists(dir.file("evil")));
}

// A link already at a destination name, leading to a file of the sysop's
// or to none, is replaced by the copy and never written through.
TEST(CopyFiles, ALinkAtADestinationNameIsReplacedNotWrittenThrough) {
  TempDir dir;
  dir.write("dist/korv_ed.hlp", "help");
  dir.write("dist/qtx.zip", "q");
  dir.write("home/.profile", "export PATH=/usr/bin\n");
  ASSERT_EQ(::chmod(dir.file("home/.profile").c_str(), 0600), 0);
  fs::create_directories(dir.file("inst"));
  // One link points at an existing 0600 file outside the installation and the other at a name that
  // does not exist. Each must be replaced by a regular file, with nothing written into the first
  // target and the second never created.
  fs::create_symlink(dir.file("home/.profile"), dir.file("inst/KORV_ED.HLP"));
  fs::create_symlink(dir.file("home/missing"), dir.file("inst/qtx.zip"));
  installer::Problems problems;
  installer::copy_folder_files(dir.file("dist/"), dir.file("inst/"), problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (const char* name : {"inst/KORV_ED.HLP", "inst/qtx.zip"})
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file(name)))) << name;
  EXPECT_EQ(dir.read("inst/KORV_ED.HLP"), "help");
  EXPECT_EQ(dir.read("inst/qtx.zip"), "q");
  EXPECT_EQ(dir.read("home/.profile"), "export PATH=/usr/bin\n");
  // The outside file keeps both its text and its 0600 mode.
  EXPECT_EQ(mode_of(dir.file("home/.profile")), 0600u);
  EXPECT_FALSE(fs::exists(dir.file("home/missing")));
}

// A kill at any step of a copy leaves each file old or new, and the next
// install leaves no temporary behind.
TEST(CopyFiles, AKillAtAnyStepLeavesEachFileOldOrNew) {
  TempDir dir;
  const std::string fresh(5000, 'n');
  dir.write("dist/a.txt", fresh);
  // n is how many file-system steps the child may take before it is killed. It grows until a child
  // gets through the whole copy and returns 0.
  int n = 0;
  for (;; ++n) {
    ASSERT_LT(n, 50) << "the copy never finished";
    dir.write("inst/a.txt", "old");
    // Each attempt runs in a child process, so crash_after can end it abruptly while the parent
    // inspects what is left on disk.
    const int code = testsupport::run_in_child([&] {
      platform::io_faults::crash_after(n);
      installer::Problems problems;
      installer::copy_folder_files(dir.file("dist/"), dir.file("inst/"), problems);
      // A non-empty problem list returns 1, which the next assertion rejects. Each step must
      // either finish cleanly or crash.
      return problems.empty() ? 0 : 1;
    });
    ASSERT_TRUE(code == 0 || code == platform::io_faults::kCrashExit) << "step " << n << ": " << code;
    const std::string a = dir.read("inst/a.txt");
    // After each kill the destination holds either its old three bytes or all 5000 new ones, never
    // part of each.
    EXPECT_TRUE(a == "old" || a == fresh) << "step " << n;
    if (code == 0) break;
  }
  // At least four steps must be crash points before a child gets through.
  EXPECT_GE(n, 4) << "create, write, sync and rename are crash points";
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.file("inst"))) left.push_back(e.path().filename());
  // After the run that finished, the folder holds only a.txt. No temporary from the killed
  // attempts is left.
  EXPECT_EQ(left, std::vector<std::string>{"a.txt"});
}

TEST(CopyFiles, AFullDiskIsReportedForEachFileWithItsReason) {
  TempDir dir;
  dir.write("dist/a.txt", "a");
  dir.write("dist/b.txt", "b");
  fs::create_directories(dir.file("inst"));
  installer::Problems problems;
  // With writes failing from the first one, both files are reported, each with the system's text
  // for a full disk. clear() comes before the checks so the fault does not reach later tests.
  platform::io_faults::fail_write_after(0);
  installer::copy_folder_files(dir.file("dist/"), dir.file("inst/"), problems);
  platform::io_faults::clear();
  const std::string tail = ": not copied to " + dir.file("inst/") + ": No space left on device";
  EXPECT_EQ(problems, (installer::Problems{dir.file("dist/a.txt") + tail, dir.file("dist/b.txt") + tail}));
}

TEST(ClosingText, TheTwelveLinesWithTheInstallationFolder) {
  const std::vector<std::string> lines = installer::closing_lines("D:\\STORE\\");
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[1], "          * * * Installation Complete * * *");
  EXPECT_EQ(lines[5], "SET KORAVEN=D:\\STORE\\");
  EXPECT_EQ(lines[11], "must unzip GSZ.ZIP and put GSZ.EXE in your path.");
}

TEST(ClosingText, ShellLinesGiveTheLinuxFolderQuotedAndTheDriveMappingInEffect) {
  TempDir dir;
  fs::create_directories(dir.file("d"));
  testsupport::ScopedCwd cwd(dir.path());
  // The relative mapping is resolved against the working directory set above, and the exports give
  // the canonical absolute path.
  ScopedEnv drive_d("KORV_DRIVE_D", "d");  // relative: given as the absolute folder
  // With C unmapped, a path without a drive resolves to the real root, and its export gives C's
  // mapping as '/'.
  ScopedEnv drive_c("KORV_DRIVE_C", std::nullopt);
  const std::string real = fs::canonical(dir.path()).string();
  const struct {
    const char* dest;
    std::vector<std::string> exports;
  } cases[] = {
      {"D:\\STORE\\", {"export KORAVEN='" + real + "/d/STORE/'", "export KORV_DRIVE_D='" + real + "/d'"}},
      {"d:\\it's\\", {"export KORAVEN='" + real + "/d/it'\\''s/'", "export KORV_DRIVE_D='" + real + "/d'"}},
      {"\\KORAVEN\\", {"export KORAVEN='/KORAVEN/'", "export KORV_DRIVE_C='/'"}},
      {"/srv/koraven/", {"export KORAVEN='/srv/koraven/'"}},
      {"d\\", {"export KORAVEN='" + real + "/d/'"}},
  };
  // Only the trailing lines are compared, and they are the exports. Values are in single quotes,
  // and an embedded quote is written as '\''. A POSIX path, or a relative one with no drive, gets
  // no drive line.
  for (const auto& c : cases) {
    std::vector<std::string> lines = installer::shell_lines(c.dest);
    ASSERT_GE(lines.size(), c.exports.size()) << c.dest;
    // The tail is taken as the last exports.size() lines. The cast keeps the iterator arithmetic
    // signed.
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(c.exports.size()), lines.end()),
              c.exports)
        << c.dest;
  }
}

}  // namespace
