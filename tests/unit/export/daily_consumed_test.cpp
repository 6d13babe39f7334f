// What a run leaves of daily.txt once its records are stored: nothing, or
// the lines the outside program appended while it ran, under the first line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "export/daily_consumed.hpp"
#include "platform/io_faults.hpp"
#include "platform/stream_hash.hpp"
#include "platform/unique_fd.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

const std::string kRead = "\"QTX daily transactions\"\r\n\"one\",\r\n\"two\",\r\n";

qtxexp::DailyRead read_of(const std::string& bytes) {
  platform::StreamHash h;
  h.add(bytes);
  return qtxexp::DailyRead{bytes.size(), bytes.size(), h.value()};
}

TEST(ConsumeDaily, KeepsOnlyWhatWasAppendedAfterTheRunReadTheFile) {
  struct Case {
    const char* name;
    std::string now;    // daily.txt when the run's records are stored
    bool open;          // the run still holds the file it read
    std::string after;  // daily.txt then ("-" for none)
  };
  const std::vector<Case> cases = {
      {"nothing appended", kRead, true, "-"},
      {"nothing appended, after a restart", kRead, false, "-"},
      {"a line appended", kRead + "\"three\",\r\n", true, "\"QTX daily transactions\"\r\n\"three\",\r\n"},
      {"a line appended, after a restart", kRead + "\"three\",\r\n", false,
       "\"QTX daily transactions\"\r\n\"three\",\r\n"},
      // A restart finds a file the outside program made anew: not the one read.
      {"another file, after a restart", "\"QTX daily transactions\"\r\n\"four\",\r\n\"five\",\r\n\"six\",\r\n",
       false, "\"QTX daily transactions\"\r\n\"four\",\r\n\"five\",\r\n\"six\",\r\n"},
      {"a shorter file, after a restart", "\"QTX daily transactions\"\r\n", false,
       "\"QTX daily transactions\"\r\n"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.write("daily.txt", c.now);
    platform::UniqueFd fd;
    if (c.open) fd.reset(::open(dir.file("daily.txt").c_str(), O_RDONLY));
    qtxexp::consume_daily(dir.file("daily.txt"), read_of(kRead), fd.get());
    if (std::string(c.after) == "-")
      EXPECT_FALSE(dir.exists("daily.txt")) << c.name;
    else
      EXPECT_EQ(dir.read("daily.txt"), c.after) << c.name;
  }
}

TEST(ConsumeDaily, AFileThatTookTheNameMeanwhileIsLeftAlone) {
  testsupport::TempDir dir;
  dir.write("daily.txt", kRead);
  platform::UniqueFd fd(::open(dir.file("daily.txt").c_str(), O_RDONLY));
  // The file read is gone and the outside program began a new one.
  ASSERT_EQ(::unlink(dir.file("daily.txt").c_str()), 0);
  dir.write("daily.txt", kRead + "\"new\",\r\n");
  qtxexp::consume_daily(dir.file("daily.txt"), read_of(kRead), fd.get());
  EXPECT_EQ(dir.read("daily.txt"), kRead + "\"new\",\r\n");
  // And with no daily.txt at all there is nothing to do.
  ASSERT_EQ(::unlink(dir.file("daily.txt").c_str()), 0);
  EXPECT_NO_THROW(qtxexp::consume_daily(dir.file("daily.txt"), read_of(kRead), fd.get()));
  EXPECT_NO_THROW(qtxexp::consume_daily(dir.file("daily.txt"), read_of(kRead)));
}

// Killed at any file step while it keeps the appended lines, and finished
// after the restart as the run journal finishes it: the appended lines end
// up alone under the first line, once, whatever step the kill hit.
TEST(ConsumeDaily, AKillWhileKeepingTheAppendedLinesIsMendedByTheNextRun) {
  namespace faults = platform::io_faults;
  const std::string grown = kRead + "\"three\",\r\n";
  const std::string kept = "\"QTX daily transactions\"\r\n\"three\",\r\n";
  testsupport::TempDir dir;
  const auto consume_open = [&] {
    platform::UniqueFd fd(::open(dir.file("daily.txt").c_str(), O_RDONLY));
    qtxexp::consume_daily(dir.file("daily.txt"), read_of(kRead), fd.get());
  };
  dir.write("daily.txt", grown);
  faults::clear();
  consume_open();
  const int steps = faults::steps_taken();
  faults::clear();
  ASSERT_GT(steps, 0);
  for (int n = 0; n < steps; ++n) {
    dir.write("daily.txt", grown);
    const int status = testsupport::run_in_child([&] {
      faults::crash_after(n);
      consume_open();
    });
    ASSERT_EQ(status, faults::kCrashExit) << "step " << n;
    qtxexp::consume_daily(dir.file("daily.txt"), read_of(kRead));
    EXPECT_EQ(dir.read("daily.txt"), kept) << "step " << n;
  }
}

}  // namespace
