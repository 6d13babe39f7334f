// qtxexp with something other than a file where qtx.ctl belongs: a FIFO
// that nobody writes to must not hold the run (a timer would find it still
// waiting the next day), a folder must not pass for a missing file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(QtxexpControlFile, OneThatIsNotARegularFileIsNamedAndNothingIsTouched) {
  struct Case {
    const char* name;
    bool fifo;  // else a folder
    std::string reason;
  };
  for (const Case& c : {Case{"FIFO", true, "Not a regular file"}, Case{"folder", false, "Is a directory"}}) {
    testsupport::TempDir root;
    const std::string ctl = root.file("qtx.ctl");
    ASSERT_TRUE(c.fifo ? ::mkfifo(ctl.c_str(), 0644) == 0 : fs::create_directory(ctl)) << c.name;
    testsupport::ProcessOptions o;
    o.cwd = root.path();
    o.timeout_ms = 15000;
    const auto r = testsupport::run_process(testsupport::built_program("qtxexp"), o);
    ASSERT_FALSE(r.timed_out) << c.name;
    EXPECT_EQ(r.exit_code, 1) << c.name;
    EXPECT_NE(r.out.find("Error in QTX.CTL file"), std::string::npos) << c.name << ": " << r.out;
    EXPECT_NE(r.err.find("qtx.ctl cannot be read: " + c.reason), std::string::npos) << c.name << ": " << r.err;
    // Nothing made or removed beside it.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root.path())) ++entries;
    EXPECT_EQ(entries, 1u) << c.name;
    EXPECT_EQ(c.fifo ? fs::is_fifo(ctl) : fs::is_directory(ctl), true) << c.name;
  }
}

}  // namespace
