// The examples of a daily export that the package installs: the systemd
// units pass systemd's own check, and the crontab line keeps a quiet day
// quiet and reports every other status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::TempDir;

// Reads an installed example from packaging/examples whole and in binary, so line endings stay as
// shipped. A file that cannot be opened yields an empty string.
std::string example(const std::string& name) {
  std::ifstream in(testsupport::source_file("packaging/examples/" + name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // The search resumes past the inserted text, so a `to` that itself contains `from` is not
  // replaced again. Swapping "/usr/bin/qtxexp" for a build path ending in "/qtxexp" therefore ends
  // after one pass.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Skipped when systemd-analyze is not on PATH. Otherwise the service must declare status 1 a
// success and run /usr/bin/qtxexp --root.
TEST(Examples, SystemdUnitsPassSystemdsCheck) {
  const auto analyze = testsupport::find_on_path("systemd-analyze");
  if (!analyze) GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd)";
  const std::string service = example("koraven-export.service");
  ASSERT_NE(service.find("SuccessExitStatus=1\n"), std::string::npos);
  ASSERT_NE(service.find("ExecStart=/usr/bin/qtxexp --root "), std::string::npos);

  TempDir dir;
  // The check wants the program to exist: the built one stands in.
  dir.write("koraven-export.service", replaced(service, "/usr/bin/qtxexp", testsupport::built_program("qtxexp")));
  dir.write("koraven-export.timer", example("koraven-export.timer"));
  testsupport::ProcessOptions o;
  o.args = {"verify", "--man=no", dir.file("koraven-export.service"), dir.file("koraven-export.timer")};
  auto r = testsupport::run_process(*analyze, o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Passing is not enough: any stderr text, even a warning, fails the test.
  EXPECT_EQ(r.err, "") << "every warning is a mistake in the example";
}

// The crontab entry is the last line starting with a digit; comments and blank lines are passed
// over.
TEST(Examples, CrontabLineIsQuietOnAQuietDayAndReportsTheRest) {
  const std::string crontab = example("koraven-export.crontab");
  std::string command;
  for (std::size_t at = 0; at < crontab.size();) {
    std::size_t end = crontab.find('\n', at);
    if (end == std::string::npos) end = crontab.size();
    const std::string line = crontab.substr(at, end - at);
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') command = line;
    at = end + 1;
  }
  // Five time fields, then the command.
  std::size_t at = 0;
  // Each step skips to the next space, then past the run of spaces. After five steps `at` is the
  // start of the command, or npos when the line has fewer fields, which the ASSERT catches.
  for (int field = 0; field < 5; ++field) {
    at = command.find_first_not_of(' ', command.find(' ', at));
  }
  ASSERT_NE(at, std::string::npos) << command;
  command = command.substr(at);
  ASSERT_NE(command.find("/usr/bin/qtxexp --root "), std::string::npos) << command;

  TempDir dir;
  dir.write("qtxexp", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args\"\necho 'No records to process'\nexit $STATUS\n");
  ::chmod(dir.file("qtxexp").c_str(), 0755);
  const std::string sh = testsupport::find_on_path("sh").value_or("sh");
  const struct {
    const char* status;
    std::string out;
  } cases[] = {{"0", ""}, {"1", ""}, {"3", "qtxexp ended with status 3\n"}, {"28", "qtxexp ended with status 28\n"}};
  for (const auto& c : cases) {
    testsupport::ProcessOptions o;
    o.args = {"-c", replaced(command, "/usr/bin/qtxexp", dir.file("qtxexp"))};
    o.env = {{"STATUS", c.status}};
    auto r = testsupport::run_process(sh, o);
    EXPECT_EQ(r.out, c.out) << c.status;
    EXPECT_EQ(r.err, "") << c.status;
  }
  EXPECT_EQ(dir.read("args").rfind("--root ", 0), 0u) << dir.read("args");
}

}  // namespace
