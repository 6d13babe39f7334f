// Unpacking the distribution's archives: what lands where, and hostile
// archives that try to write outside their folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "installer/unpack.hpp"
#include "installer/zip_writer.hpp"
#include "platform/io_faults.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using installer::Problems;
using installer::ZipEntry;
using Kind = installer::ZipEntry::Kind;
using testsupport::TempDir;

// Every path below `dir`, relative, sorted; links are listed, not followed.
std::vector<std::string> tree(const std::string& dir) {
  // Lists every entry under dir, relative to it. recursive_directory_iterator does not follow
  // directory links by default, so a link is listed but not the contents of its target.
  std::vector<std::string> out;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
    out.push_back(it->path().lexically_relative(dir).string());
  std::sort(out.begin(), out.end());
  return out;
}

class Unpack : public ::testing::Test {
 protected:
  // Both folders exist before each test, so an empty outside folder shows that nothing landed
  // there.
  Unpack() {
    fs::create_directories(target());
    fs::create_directories(outside());
  }
  std::string target() const { return dir.file("inst/qtx"); }
  std::string outside() const { return dir.file("outside"); }
  std::string archive() const { return dir.file("dist/qtx.zip"); }

  // Writes entries as a new archive at dist/qtx.zip, unpacks it into inst/qtx and returns the
  // problem lines. Each call replaces the archive.
  Problems unpack(const std::vector<ZipEntry>& entries) {
    fs::create_directories(dir.file("dist"));
    installer::write_zip(archive(), entries);
    Problems problems;
    installer::unpack_archive(archive(), target(), problems);
    return problems;
  }

  TempDir dir;
};

TEST_F(Unpack, FilesLandWithTheirFoldersAndOverwriteWhatIsThereInAnyCase) {
  dir.write("inst/qtx/QTXTEM.DBF", "old template");
  dir.write("inst/qtx/Sub/KEEP.TXT", "untouched");
  // Entry names use either separator and may start with ./. Existing files and folders are matched
  // regardless of letter case, so qtxtem.dbf overwrites QTXTEM.DBF and sub/ goes into the existing
  // Sub.
  const Problems problems = unpack({{"qtxtem.dbf", "new template"},
                                    {"sub/a.txt", "a"},
                                    {"sub\\deeper\\b.txt", "b"},
                                    {"./c.txt", "c"},
                                    {"empty/", "", Kind::Directory}});
  EXPECT_TRUE(problems.empty()) << problems.front();
  // The tree keeps the existing spellings, with no lower-case duplicates beside them. The
  // Directory entry with a trailing slash gives the empty folder "empty".
  EXPECT_EQ(tree(target()), (std::vector<std::string>{"QTXTEM.DBF", "Sub", "Sub/KEEP.TXT", "Sub/a.txt",
                                                      "Sub/deeper", "Sub/deeper/b.txt", "c.txt",
                                                      "empty"}));
  EXPECT_EQ(dir.read("inst/qtx/QTXTEM.DBF"), "new template");
  EXPECT_EQ(dir.read("inst/qtx/Sub/deeper/b.txt"), "b");
  EXPECT_EQ(dir.read("inst/qtx/Sub/KEEP.TXT"), "untouched");
}

TEST_F(Unpack, HostileEntriesAreSkippedAndNothingLandsOutsideTheFolder) {
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    std::string skipped;  // the entry the problem line names
    std::string reason;   // and why it was skipped
    std::vector<std::string> inside;  // what the folder holds afterwards
    // When set, prepare builds something in the target before unpacking, such as a link that is
    // already there.
    void (*prepare)(const std::string& target, const std::string& outside) = nullptr;
  };
  const std::string abs = dir.file("outside/abs");
  const std::string kLeadsOut = "a name that leads out of the folder";
  const std::string kThroughLink = "a name that passes through the symbolic link lnk";
  // Each case gets ok.txt appended, so every case has exactly one skipped entry and shows that the
  // rest of the archive is still unpacked.
  const Case cases[] = {
      {"parent folder", {{"../outside/x", "evil"}}, "../outside/x", kLeadsOut, {}},
      {"parent folder, DOS separator", {{"..\\outside\\x", "evil"}}, "..\\outside\\x", kLeadsOut, {}},
      {"parent folder deeper down", {{"sub/../../../outside/x", "evil"}}, "sub/../../../outside/x", kLeadsOut, {}},
      {"absolute name", {{abs, "evil"}}, abs, "an absolute name", {}},
      {"absolute DOS name", {{"\\outside\\x", "evil"}}, "\\outside\\x", "an absolute name", {}},
      {"drive letter", {{"C:\\outside\\x", "evil"}}, "C:\\outside\\x", "an absolute name", {}},
      {"symbolic link entry", {{"lnk", "../../outside", Kind::Symlink}}, "lnk", "a symbolic link", {}},
      // The link entry is refused, so the file after it makes a real folder.
      {"entry through a link entry",
       {{"lnk", "../../outside", Kind::Symlink}, {"lnk/x", "fine"}},
       "lnk",
       "a symbolic link",
       {"lnk", "lnk/x"}},
      {"entry through a linked folder already there",
       {{"lnk/x", "evil"}},
       "lnk/x",
       kThroughLink,
       {"lnk"},
       [](const std::string& target, const std::string& outside) {
         // The link leads to outside, so a file written through lnk would land there, and the
         // empty-outside check would catch it.
         fs::create_directory_symlink(outside, target + "/lnk");
       }},
      {"entry through a linked folder, other case",
       {{"LNK\\x", "evil"}},
       "LNK\\x",
       kThroughLink,
       {"lnk"},
       [](const std::string& target, const std::string& outside) {
         // The entry spells LNK while the link is lnk. Matching regardless of case must still find
         // the link instead of making a new LNK folder.
         fs::create_directory_symlink(outside, target + "/lnk");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty target, so no folder or link from the case before can affect
    // it.
    fs::remove_all(target());
    fs::create_directories(target());
    if (c.prepare) c.prepare(target(), outside());
    std::vector<ZipEntry> entries = c.entries;
    entries.push_back({"ok.txt", "fine"});
    const Problems problems = unpack(entries);

    ASSERT_EQ(problems.size(), 1u);
    // The line names the entry exactly as it is stored in the archive, DOS separators included.
    EXPECT_EQ(problems[0], archive() + ": " + c.skipped + ": skipped, " + c.reason);
    EXPECT_TRUE(fs::is_empty(outside()));
    // Exactly five paths lie outside the target, so any extra path in the whole tree means a file
    // landed somewhere else.
    EXPECT_EQ(tree(dir.path()).size(), tree(target()).size() + 5) << "only dist, its archive, inst, inst/qtx and outside";
    std::vector<std::string> inside = c.inside;
    inside.push_back("ok.txt");
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(tree(target()), inside);
    for (const std::string& name : tree(target())) {
      // The only link allowed is the one prepare made. Everything the unpack created must be a
      // real file or folder.
      if (name != "lnk" || c.prepare == nullptr) {
      EXPECT_FALSE(fs::is_symlink(target() + "/" + name)) << name;
    }
    }
  }
}

TEST_F(Unpack, AFileNameThatIsALinkIsReplacedNotFollowed) {
  dir.write("outside/target.txt", "kept");
  // qtxtem.dbf starts as a link to a file outside. The unpack must replace the link with a regular
  // file and leave the outside file's text as it was.
  fs::create_symlink(outside() + "/target.txt", target() + "/qtxtem.dbf");
  EXPECT_TRUE(unpack({{"qtxtem.dbf", "template"}}).empty());
  EXPECT_EQ(dir.read("outside/target.txt"), "kept");
  EXPECT_FALSE(fs::is_symlink(target() + "/qtxtem.dbf"));
  EXPECT_EQ(dir.read("inst/qtx/qtxtem.dbf"), "template");
}

// Two entries that would land on one file (names are found without regard
// to letter case) refuse the archive whole, naming the second: nothing is
// unpacked, not even the entries before it.
TEST_F(Unpack, TwoEntriesOfOneNameRefuseTheArchiveNamingTheSecond) {
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    std::string problem;  // after the archive's name
  };
  // Three ways to collide: names differing only in letter case, the same path with a ./ prefix,
  // and an exact duplicate.
  const std::vector<Case> cases = {
      {"letter case", {{"first.txt", "1"}, {"sub/a.txt", "a"}, {"SUB/A.TXT", "A"}},
       "SUB/A.TXT: refused, the same name as sub/a.txt but for letter case; nothing was unpacked"},
      {"one name spelt two ways", {{"c.txt", "c"}, {"./c.txt", "c2"}},
       "./c.txt: refused, a second entry of that name; nothing was unpacked"},
      {"the same name twice", {{"a.txt", "first"}, {"b.txt", "second"}},
       "a.txt: refused, a second entry of that name; nothing was unpacked"},
  };
  for (const Case& c : cases) {
    fs::remove_all(target());
    dir.write("inst/qtx/keep.txt", "kept");
    fs::create_directories(dir.file("dist"));
    installer::write_zip(archive(), c.entries);
    if (std::string(c.what) == "the same name twice") {
      // No writer makes such an archive: the second name is patched in, in
      // its local header and in the central directory.
      std::string bytes = dir.read("dist/qtx.zip");
      // b.txt and a.txt have the same length, so every offset and size in the archive stays valid.
      // ZIP's CRC-32 covers only file data, so renaming leaves it right.
      for (std::size_t at; (at = bytes.find("b.txt")) != std::string::npos;) bytes.replace(at, 5, "a.txt");
      dir.write("dist/qtx.zip", bytes);
    }
    Problems problems;
    installer::unpack_archive(archive(), target(), problems);
    // The refusal comes before anything is written: only keep.txt remains, even for entries listed
    // ahead of the duplicate.
    EXPECT_EQ(problems, Problems{archive() + ": " + c.problem}) << c.what;
    EXPECT_EQ(tree(target()), std::vector<std::string>{"keep.txt"}) << c.what;
    EXPECT_EQ(dir.read("inst/qtx/keep.txt"), "kept") << c.what;
  }
}

TEST_F(Unpack, AMissingOrDamagedArchiveIsOneProblemLine) {
  Problems problems;
  // A missing archive gives one line ending in the system's error text.
  installer::unpack_archive(dir.file("dist/docs.zip"), target(), problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], dir.file("dist/docs.zip") + ": cannot unpack: No such file or directory");

  dir.write("dist/bad.zip", "this is not a zip archive at all");
  problems.clear();
  installer::unpack_archive(dir.file("dist/bad.zip"), target(), problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind(dir.file("dist/bad.zip") + ": cannot unpack: ", 0), 0u) << problems[0];
  // Neither failure leaves anything in the target.
  EXPECT_TRUE(fs::is_empty(target()));
}

TEST_F(Unpack, ACorruptEntryLeavesTheOldFileAndNoHalfWrittenOne) {
  dir.write("inst/qtx/a.txt", "old");
  const std::string content(4000, 'k');
  fs::create_directories(dir.file("dist"));
  installer::write_zip(archive(), {{"a.txt", content}, {"b.txt", "b"}});
  // Flip a byte in a's data, which starts after its 30-byte local header and name.
  std::string bytes = dir.read("dist/qtx.zip");
  // 30 bytes of local header plus 5 for the name a.txt reaches the data, and the flip lands 3
  // bytes into it. a.txt fails its check while b.txt still unpacks.
  bytes[30 + 5 + 3] ^= 0x55;
  dir.write("dist/qtx.zip", bytes);

  Problems problems;
  installer::unpack_archive(archive(), target(), problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind(archive() + ": a.txt: ", 0), 0u) << problems[0];
  // The old a.txt survives with no partial file beside it: the tree holds only a.txt and b.txt.
  EXPECT_EQ(dir.read("inst/qtx/a.txt"), "old");
  EXPECT_EQ(tree(target()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(Unpack, AFullDiskKeepsTheOldFileWholeAtEveryWrite) {
  dir.write("inst/qtx/big.dat", "old");
  // 200000 bytes over 64 KiB blocks is four writes (3 full blocks and a rest), so n from 0 to 3
  // fails each write in turn.
  const std::string content(200000, 'z');  // four blocks of 64 KiB
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    platform::io_faults::fail_write_after(n);
    const Problems problems = unpack({{"big.dat", content}});
    platform::io_faults::clear();
    ASSERT_EQ(problems.size(), 1u);
    // Whichever write fails, the line is the same, the old three bytes remain and nothing else is
    // left in the target.
    EXPECT_EQ(problems[0], archive() + ": big.dat: cannot write: No space left on device");
    EXPECT_EQ(dir.read("inst/qtx/big.dat"), "old");
    EXPECT_EQ(tree(target()), std::vector<std::string>{"big.dat"});
  }
  // With the faults cleared, the same archive unpacks fully over the old file.
  EXPECT_TRUE(unpack({{"big.dat", content}}).empty());
  EXPECT_EQ(dir.read("inst/qtx/big.dat"), content);
}

TEST_F(Unpack, AKillAtAnyStepLeavesEachFileOldOrNewNeverAMix) {
  fs::create_directories(dir.file("dist"));
  const std::string fresh(100000, 'n');
  installer::write_zip(archive(), {{"a.txt", fresh}, {"sub/b.txt", "bee"}});
  int n = 0;
  for (;; ++n) {
    ASSERT_LT(n, 50) << "the unpacking never finished";
    // The target is rebuilt on each pass, so sub/ from an earlier pass cannot carry over.
    fs::remove_all(target());
    dir.write("inst/qtx/a.txt", "old");
    const int code = testsupport::run_in_child([&] {
      platform::io_faults::crash_after(n);
      Problems problems;
      installer::unpack_archive(archive(), target(), problems);
      return problems.empty() ? 0 : 1;
    });
    ASSERT_TRUE(code == 0 || code == platform::io_faults::kCrashExit) << "step " << n << ": " << code;
    const std::string a = dir.read("inst/qtx/a.txt");
    // a.txt is either old or all 100000 new bytes. b.txt, when it exists, is always complete.
    EXPECT_TRUE(a == "old" || a == fresh) << "step " << n;
    if (fs::exists(dir.file("inst/qtx/sub/b.txt"))) {
      EXPECT_EQ(dir.read("inst/qtx/sub/b.txt"), "bee") << "step " << n;
    }
    if (code == 0) break;
  }
  // At least six steps must be crash points before a child finishes.
  EXPECT_GE(n, 6) << "every create, write, sync and rename is a crash point";
  // After the pass that finished, a.txt holds the new content.
  EXPECT_EQ(dir.read("inst/qtx/a.txt"), fresh);
}

}  // namespace
