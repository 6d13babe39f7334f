// A symbolic link planted where a program writes (another account can write
// the QTX and DBF folders) never has a file written through it: temporary,
// lock and journal files are never opened through one, files in shared
// folders refuse one by name, and a temporary's name cannot be guessed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/fd_io.hpp"
#include "platform/file_lock.hpp"
#include "platform/io_faults.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/temporary_file.hpp"
#include "platform/text_file.hpp"
#include "storage/record_file.hpp"
#include "storage/rollback_journal.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

mode_t mode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool is_link(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> temporaries_in(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == platform::kTemporaryEnding) out.push_back(e.path().filename());
  return out;
}

// The outside file a link leads to, as the sysop keeps it: his own, 0600.
struct Outside {
  explicit Outside(const TempDir& d) : dir(d) {
    dir.write("home/.profile", kBytes);
    ::chmod(file().c_str(), 0600);
  }
  std::string file() const { return dir.file("home/.profile"); }
  void expect_unchanged(const std::string& label) const {
    EXPECT_EQ(dir.read("home/.profile"), kBytes) << label;
    EXPECT_EQ(mode_of(file()), 0600u) << label;
  }
  static constexpr const char* kBytes = "export PATH=/usr/bin\n";
  const TempDir& dir;
};

// Each operation meets a link at the name it writes, leading to an existing
// outside file or to a missing one: it is refused with code 22 naming the
// name, the outside file keeps its bytes and mode (the missing one stays
// missing) and the link stays as it was.
TEST(PlantedLink, EveryLockJournalAndSharedFileRefusesOneByName) {
  using Plant = std::function<void()>;
  struct Case {
    const char* label;
    std::string planted;  // the name the link is planted at, in the folder
    // Given the folder and what plants the link.
    std::function<void(const std::string&, const Plant&)> run;
  };
  const std::vector<Case> cases = {
      {"a lock file", "korv_ed.lck",
       [](const std::string& d, const Plant& plant) {
         plant();
         platform::FileLock::try_acquire(d + "/korv_ed.lck");
       }},
      {"a journal found when the file is opened", "koraven.cat-journal",
       [](const std::string& d, const Plant& plant) {
         plant();
         storage::RecordFile::open(d + "/koraven.cat", 4);
       }},
      {"a journal a change writes", "koraven.cat-journal",
       [](const std::string& d, const Plant& plant) {
         storage::RecordFile f = storage::RecordFile::open(d + "/koraven.cat", 4);
         plant();
         storage::change_all_or_nothing(f, {{0, "NEW!"}}, 8);
       }},
      {"a file a shared folder replaces", "daily.seq",
       [](const std::string& d, const Plant& plant) {
         plant();
         platform::write_text_lines(d + "/daily.seq", {"1", "12/25/24"}, std::nullopt, platform::AtLink::Refuse);
       }},
      {"a file made at its name", "daily.bad",
       [](const std::string& d, const Plant& plant) {
         plant();
         platform::create_file(d + "/daily.bad", O_WRONLY, 0600, d + "/daily.bad");
       }},
      {"a file opened for writing at its name", "table.dbf",
       [](const std::string& d, const Plant& plant) {
         plant();
         platform::open_regular_no_link(d + "/table.dbf", O_RDWR, d + "/table.dbf");
       }},
  };
  for (const Case& c : cases)
    for (bool target_exists : {true, false}) {
      const std::string label = std::string(c.label) + (target_exists ? "" : ", leading nowhere");
      TempDir d;
      d.write("dir/koraven.cat", "OLD!OLD!");
      const Outside outside(d);
      const std::string leads_to = target_exists ? outside.file() : d.file("home/missing");
      const std::string link = d.file("dir/" + c.planted);
      const Plant plant = [&] { ASSERT_EQ(::symlink(leads_to.c_str(), link.c_str()), 0) << label; };
      try {
        c.run(d.file("dir"), plant);
        ADD_FAILURE() << label << ": went through the link";
      } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.exit_code(), 22) << label;
        EXPECT_EQ(e.report(), "Runtime error 22: A symbolic link, not followed (" + link + ")")
            << label;
      }
      outside.expect_unchanged(label);
      EXPECT_FALSE(d.exists("home/missing")) << label;
      EXPECT_TRUE(is_link(link)) << label;
      EXPECT_EQ(d.read("dir/koraven.cat"), "OLD!OLD!") << label;
    }
}

// The names a temporary once had (its file's name + ".korvtmp") are free
// for anyone to plant links at: they are never used, and every temporary is
// a new file under a name drawn at random.
TEST(PlantedLink, TemporariesAreNewFilesUnderNamesNobodyCanPredict) {
  TempDir d;
  const Outside outside(d);
  d.write("dir/koraven.cgy", "Old\r\n");
  ASSERT_EQ(::symlink(outside.file().c_str(), d.file("dir/koraven.cgy.korvtmp").c_str()), 0);
  platform::write_text_lines(d.file("dir/koraven.cgy"), {"New"});
  EXPECT_EQ(d.read("dir/koraven.cgy"), "New\r\n");
  outside.expect_unchanged("replace_file");
  EXPECT_TRUE(is_link(d.file("dir/koraven.cgy.korvtmp")));

  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    platform::Temporary t = platform::create_temporary_beside(d.file("dir/daily.seq"), 0600, "daily.seq");
    ASSERT_TRUE(t.fd.valid());
    EXPECT_EQ(t.path.rfind(d.file("dir/daily.seq."), 0), 0u) << t.path;
    EXPECT_EQ(fs::path(t.path).extension(), ".korvtmp");
    EXPECT_EQ(mode_of(t.path), 0600u);
    names.insert(t.path);
  }
  EXPECT_EQ(names.size(), 20u);
}

// A replacement killed between making its temporary and renaming it leaves
// the temporary behind; the next replacement of that file clears it away.
TEST(PlantedLink, AReplacementClearsTemporariesThatKilledOnesLeft) {
  TempDir d;
  const std::string file = d.file("cats.txt");
  d.write("cats.txt", "old\r\n");
  for (int n = 0; n < 4; ++n)
    testsupport::run_in_child([&] {
      platform::io_faults::crash_after(n);
      platform::replace_file(file, "killed\r\n");
    });
  EXPECT_FALSE(temporaries_in(d.path()).empty()) << "the kills left some behind";
  d.write("other.txt.abcdefghijkl.korvtmp", "another file's");
  platform::replace_file(file, "new\r\n");
  EXPECT_EQ(d.read("cats.txt"), "new\r\n");
  EXPECT_EQ(temporaries_in(d.path()), std::vector<std::string>{"other.txt.abcdefghijkl.korvtmp"});
}

}  // namespace
