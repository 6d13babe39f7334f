// The QTX folder is shared with the account that writes daily.txt, the DBF
// folder with the upload's: a link planted there at any name the export
// writes is refused by name, and what it leads to keeps its bytes and mode
// (or stays missing). A link at a name no run uses any more (a temporary's
// old fixed name) is simply never touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "export_files.hpp"
#include "qtxexp_runner.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using qtxtest::daily_of;
using qtxtest::run_qtxexp;
using qtxtest::RunOptions;

constexpr const char* kOutsideBytes = "export PATH=/usr/bin\n";

bool is_link(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t mode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(QtxexpPlantedLink, ALinkAtANameTheRunWritesIsRefusedByName) {
  struct Case {
    const char* planted;  // below the data root
    int exit_code;        // the link leading to an existing file
    int exit_nowhere;     // the link leading to no file
  };
  // A dangling daily.txt is no day to export; a dangling daily.run is no
  // day set aside, and the rename of daily.txt replaces it.
  const Case cases[] = {
      {"QTX/qtxexp.lck", 22, 22},         {"QTX/qtxexp.jnl", 22, 22},  {"QTX/daily.seq", 22, 22},
      {"QTX/daily.bad", 22, 22},          {"QTX/daily.run", 22, 0},    {"QTX/daily.txt", 22, 1},
      {"DBFILES/CP1XXXXX.dbf", 22, 22},   {"QTX/daily.seq.korvtmp", 0, 0},
      {"QTX/qtxexp.jnl.korvtmp", 0, 0},
  };
  const std::string day = daily_of(2);
  for (const Case& c : cases)
    for (bool leads_to_file : {true, false}) {
      const std::string label = std::string(c.planted) + (leads_to_file ? "" : ", leading nowhere");
      const mode_t old_umask = ::umask(077);
      testsupport::TempDir root;
      root.write("qtx.ctl", "XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n");
      root.write("QTX/qtxtem.dbf", qtxtest::template_bytes());
      root.write("QTX/trans.seq", "17\r\n");
      root.write("QTX/daily.txt", day);
      fs::create_directories(root.file("DBFILES"));
      root.write("home/.profile", kOutsideBytes);
      ::chmod(root.file("home/.profile").c_str(), 0640);
      const std::string leads_to = root.file(leads_to_file ? "home/.profile" : "home/missing");
      fs::remove(root.file(c.planted));
      ASSERT_EQ(::symlink(leads_to.c_str(), root.file(c.planted).c_str()), 0) << label;

      const auto run = run_qtxexp(root.path(), RunOptions{{{"KORV_CLOCK", "2024-12-25 10:00:00"}}, std::nullopt, {}});
      ::umask(old_umask);
      ASSERT_TRUE(run.in_time) << label;
      const int expected = leads_to_file ? c.exit_code : c.exit_nowhere;
      EXPECT_EQ(run.status, expected) << label << "\n" << run.out << run.err;
      const std::string name = fs::path(c.planted).filename();
      if (expected == 22) {
        EXPECT_NE(run.err.find("Runtime error 22: A symbolic link, not followed ("), std::string::npos)
            << label << ": " << run.err;
        EXPECT_NE(run.err.find(name + ")"), std::string::npos) << label << ": " << run.err;
        EXPECT_TRUE(is_link(root.file(c.planted))) << label;
        if (name != "daily.txt") {
          EXPECT_EQ(root.read("QTX/daily.txt"), day) << label << ": the day is kept";
        }
        EXPECT_FALSE(root.exists("DBFILES/CP1XXXXX.dbf") && !is_link(root.file("DBFILES/CP1XXXXX.dbf")))
            << label << ": no table";
      }
      EXPECT_EQ(root.read("home/.profile"), kOutsideBytes) << label;
      EXPECT_EQ(mode_of(root.file("home/.profile")), 0640u) << label;
      EXPECT_FALSE(fs::exists(fs::symlink_status(root.file("home/missing")))) << label;
    }
}

}  // namespace
