// The examples of a daily export that the package installs: the systemd
// units pass systemd's own check, and the service and the crontab line
// keep a quiet day quiet and report every other outcome.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::TempDir;

std::string example(const std::string& name) {
  std::ifstream in(testsupport::source_file("packaging/examples/" + name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A unit's value of `key` ("" when it has none).
std::string unit_value(const std::string& unit, const std::string& key) {
  const std::size_t at = unit.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size() + 2;
  return unit.substr(from, unit.find('\n', from) - from);
}

TEST(Examples, SystemdUnitsPassSystemdsCheck) {
  const auto analyze = testsupport::find_on_path("systemd-analyze");
  if (!analyze) GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd)";
  const std::string service = example("koraven-export.service");
  ASSERT_NE(service.find("/usr/bin/qtxexp --root "), std::string::npos);

  TempDir dir;
  dir.write("koraven-export.service", replaced(service, "/usr/bin/qtxexp", testsupport::built_program("qtxexp")));
  dir.write("koraven-export.timer", example("koraven-export.timer"));
  testsupport::ProcessOptions o;
  o.args = {"verify", "--man=no", dir.file("koraven-export.service"), dir.file("koraven-export.timer")};
  auto r = testsupport::run_process(*analyze, o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "") << "every warning is a mistake in the example";
}

// The command of the crontab line: what follows its five time fields.
std::string crontab_command() {
  const std::string crontab = example("koraven-export.crontab");
  std::string command;
  for (std::size_t at = 0; at < crontab.size();) {
    std::size_t end = crontab.find('\n', at);
    if (end == std::string::npos) end = crontab.size();
    const std::string line = crontab.substr(at, end - at);
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') command = line;
    at = end + 1;
  }
  std::size_t at = 0;
  for (int field = 0; field < 5; ++field) at = command.find_first_not_of(' ', command.find(' ', at));
  return at == std::string::npos ? "" : command.substr(at);
}

// The service's command as systemd hands it to the shell: "$$" is "$" and
// "%%" is "%"; nothing else in it is special to systemd.
std::string service_command() {
  std::string exec = unit_value(example("koraven-export.service"), "ExecStart");
  const std::string sh = "/bin/sh -c '";
  if (exec.rfind(sh, 0) != 0 || exec.back() != '\'') return "";
  exec = exec.substr(sh.size(), exec.size() - sh.size() - 1);
  return replaced(replaced(exec, "$$", "$"), "%%", "%");
}

// Every outcome of a run through both examples, with a stand-in qtxexp
// that says what the real one says: only "No records to process" with
// status 1 is a quiet day; the cron line mails the rest (standard error
// carries qtxexp's reason), and the unit fails on the rest.
TEST(Examples, OnlyAQuietDayIsQuiet) {
  const std::string cron = crontab_command();
  const std::string service = service_command();
  ASSERT_NE(cron.find("/usr/bin/qtxexp --root "), std::string::npos) << cron;
  ASSERT_NE(service.find("/usr/bin/qtxexp --root "), std::string::npos) << service;
  std::vector<int> success_statuses = {0};
  std::istringstream extra(unit_value(example("koraven-export.service"), "SuccessExitStatus"));
  for (int status; extra >> status;) success_statuses.push_back(status);

  TempDir dir;
  dir.write("qtxexp", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args\"\n"
                      "echo 'QTXEXP - QTX check transactions to dBase III'\n"
                      "[ -z \"$OUT\" ] || echo \"$OUT\"\n[ -z \"$ERR\" ] || echo \"$ERR\" >&2\nexit $STATUS\n");
  ::chmod(dir.file("qtxexp").c_str(), 0755);
  const std::string sh = testsupport::find_on_path("sh").value_or("sh");
  const struct {
    int status;
    const char* out;
    const char* err;
    bool quiet;
  } cases[] = {
      {0, "Creating C:\\KORAVEN\\DBFILES\\CP1XXXXX.dbf", "", true},
      {1, "No records to process", "", true},
      {1, "Error in QTX.CTL file", "qtxexp: qtx.ctl line 1: the merchant ID \"X\" has 1 characters, not 5", false},
      {1, "Error! QTX.CTL file not found!", "", false},
      {65, "2 records processed", "qtxexp: 1 line of daily.txt was not a transaction", false},
      {78, "", "qtxexp: Error! QTX.CTL file not found in the data root /srv/dos/c/KORAVEN", false},
      {11, "", "qtxexp: Another export run (process 42) is still working", false},
      {13, "", "qtxexp: cannot prove that no other account's program still writes daily.txt", false},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.status) + " " + c.out;
    testsupport::ProcessOptions o;
    o.env = {{"STATUS", std::to_string(c.status)}, {"OUT", c.out}, {"ERR", c.err}};
    const std::string expected_err = *c.err != '\0' ? std::string(c.err) + "\n" : "";

    o.args = {"-c", replaced(cron, "/usr/bin/qtxexp", dir.file("qtxexp"))};
    auto by_cron = testsupport::run_process(sh, o);
    EXPECT_EQ(by_cron.out, c.quiet ? "" : "qtxexp ended with status " + std::to_string(c.status) + "\n") << label;
    EXPECT_EQ(by_cron.err, expected_err) << label;
    EXPECT_EQ(dir.read("args").rfind("--root ", 0), 0u) << dir.read("args");

    o.args = {"-c", replaced(service, "/usr/bin/qtxexp", dir.file("qtxexp"))};
    auto by_systemd = testsupport::run_process(sh, o);
    const bool succeeded = std::find(success_statuses.begin(), success_statuses.end(), by_systemd.exit_code) !=
                           success_statuses.end();
    EXPECT_EQ(succeeded, c.quiet) << label << ": exit " << by_systemd.exit_code;
    if (!c.quiet) {
      EXPECT_EQ(by_systemd.exit_code, c.status) << label;
    }
    // The journal keeps what qtxexp said on both streams.
    EXPECT_NE(by_systemd.out.find(c.out), std::string::npos) << label << by_systemd.out;
    EXPECT_EQ(by_systemd.err, expected_err) << label;
  }
}

}  // namespace
