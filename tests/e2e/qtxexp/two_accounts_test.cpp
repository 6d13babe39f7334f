// The usual set-up on a BBS: the BBS's account writes daily.txt, another
// account (the sysop's, a timer's User=) runs the export, the QTX folder
// shared through a group. Whichever account runs it, every line the writer
// adds is stored once or left for the next run; a run the kernel will not
// tell whether the writer is done stores nothing and says what to change.
// Needs root, to make two throwaway accounts.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "export_files.hpp"
#include "qtxexp_runner.hpp"
#include "support/programs.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using qtxtest::check_tables;
using qtxtest::daily_of;
using qtxtest::line;
using qtxtest::run_qtxexp;
using qtxtest::RunOptions;
using qtxtest::transaction_lines;

constexpr const char* kClock = "2024-12-25 23:45:00";
constexpr const char* kSeqBefore = "3\r\n12/25/24\r\n";
// Lines the writer appends through the descriptor it holds open across the
// run's rename, then lines it appends each through an open by name.
constexpr int kHeld = 300;
constexpr int kLoose = 100;

bool run_quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

struct Account {
  std::string name;
  uid_t uid = 0;
};

// The BBS's account and the sysop's, with the group they share; removed
// again when the test ends.
class ThrowawayAccounts {
 public:
  ThrowawayAccounts() {
    const std::string tag = std::to_string(::getpid());
    group_name_ = "korvg" + tag;
    bbs.name = "korvw" + tag;
    sysop.name = "korvx" + tag;
    made_ = run_quietly("groupadd " + group_name_);
    for (Account* a : {&bbs, &sysop}) {
      made_ = made_ && run_quietly("useradd -M -N -g " + group_name_ + " -d /nonexistent -s /usr/sbin/nologin " + a->name);
      if (const passwd* pw = made_ ? ::getpwnam(a->name.c_str()) : nullptr) a->uid = pw->pw_uid;
    }
    if (const group* gr = made_ ? ::getgrnam(group_name_.c_str()) : nullptr) gid = gr->gr_gid;
    made_ = made_ && bbs.uid != 0 && sysop.uid != 0 && gid != 0;
  }
  ~ThrowawayAccounts() {
    for (Account* a : {&bbs, &sysop}) run_quietly("userdel " + a->name);
    run_quietly("groupdel " + group_name_);
  }
  ThrowawayAccounts(const ThrowawayAccounts&) = delete;
  ThrowawayAccounts& operator=(const ThrowawayAccounts&) = delete;

  bool made() const { return made_; }

  Account bbs, sysop;
  gid_t gid = 0;

 private:
  std::string group_name_;
  bool made_ = false;
};

void own(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0) << path;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// The program outside, under the BBS's account: makes daily.txt, appends
// kHeld lines through one descriptor, says so on `ready` after the first
// ten, holds the file open until a byte comes on `release`, then appends
// kLoose lines, opening daily.txt by name for each (a new one gets its first
// line). Lines carry SUB_IDs S1..S<kHeld + kLoose>.
[[noreturn]] void write_day(uid_t uid, gid_t gid, const std::string& daily, int ready, int release) {
  if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(10);
  ::umask(007);
  auto append = [](int fd, const std::string& text) {
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(11);
  };
  const std::string first = "\"QTX daily transactions\"\r\n";
  int held = ::open(daily.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
  if (held < 0) ::_exit(12);
  append(held, first);
  for (int i = 1; i <= kHeld; ++i) {
    append(held, line({"XXXXX", "S" + std::to_string(i)}));
    if (i == 10 && ::write(ready, "r", 1) != 1) ::_exit(13);
    ::usleep(1000);
  }
  char c = 0;
  if (::read(release, &c, 1) != 1) ::_exit(14);
  ::close(held);
  for (int i = kHeld + 1; i <= kHeld + kLoose; ++i) {
    int fd = ::open(daily.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
      fd = ::open(daily.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
      if (fd < 0) ::_exit(15);
      append(fd, first);
    }
    append(fd, line({"XXXXX", "S" + std::to_string(i)}));
    ::close(fd);
  }
  ::_exit(0);
}

class TwoAccounts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make two throwaway accounts";
    if (!testsupport::find_on_path("useradd") || !testsupport::find_on_path("setpriv"))
      GTEST_SKIP() << "needs useradd and setpriv (passwd, util-linux)";
    accounts_.emplace();
    if (!accounts_->made()) GTEST_SKIP() << "useradd or groupadd failed";
  }

  // A data root the sysop owns, shared with the BBS's account through the
  // group: folders 2770, the settings and template 0640; daily.seq is that
  // of the account that runs the export.
  void set_up(const testsupport::TempDir& root, uid_t runs_export) const {
    const ThrowawayAccounts& a = *accounts_;
    ASSERT_EQ(::chmod((root.path() + "/..").c_str(), 0711), 0);
    root.write("qtx.ctl", "XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n");
    root.write("QTX/qtxtem.dbf", qtxtest::template_bytes());
    root.write("QTX/trans.seq", "17\r\n");
    root.write("QTX/daily.seq", kSeqBefore);
    fs::create_directory(root.file("DBFILES"));
    for (const char* folder : {"", "/QTX", "/DBFILES"}) own(root.path() + folder, a.sysop.uid, a.gid, 02770);
    for (const char* file : {"qtx.ctl", "QTX/qtxtem.dbf"}) own(root.file(file), a.sysop.uid, a.gid, 0640);
    own(root.file("QTX/trans.seq"), a.bbs.uid, a.gid, 0660);
    own(root.file("QTX/daily.seq"), runs_export, a.gid, 0600);
  }

  std::optional<ThrowawayAccounts> accounts_;
};

TEST_F(TwoAccounts, EveryLineIsStoredOrLeftWhicheverAccountExports) {
  const ThrowawayAccounts& a = *accounts_;
  struct Case {
    const char* label;
    const Account& runs_export;
    bool cap_lease;
    int status;
  };
  const Case cases[] = {
      {"the sysop's account", a.sysop, false, 13},
      {"the sysop's account with CAP_LEASE", a.sysop, true, 0},
      {"the BBS's own account", a.bbs, false, 0},
  };
  for (const Case& c : cases) {
    testsupport::TempDir root;
    set_up(root, c.runs_export.uid);
    if (HasFatalFailure()) return;

    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) write_day(a.bbs.uid, a.gid, root.file("QTX/daily.txt"), ready[1], release[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << c.label << ": the writer did not start";

    RunOptions o{{{"KORV_CLOCK", kClock}, {"KORV_LOCK_WAIT", "30"}}, std::nullopt, {}};
    o.wrapper = {"/usr/bin/setpriv", "--reuid=" + std::to_string(c.runs_export.uid),
                 "--regid=" + std::to_string(a.gid), "--init-groups"};
    if (c.cap_lease) o.wrapper.insert(o.wrapper.end(), {"--inh-caps=+lease", "--ambient-caps=+lease"});
    qtxtest::Run run;
    std::atomic<bool> run_over = false;
    std::thread exporter([&] {
      run = run_qtxexp(root.path(), o);
      run_over = true;
    });
    // Once the run has taken the day aside, the writer still holds it a
    // while, as a BBS node does, then lets go and goes on by name.
    bool taken_aside = false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!run_over && std::chrono::steady_clock::now() < give_up) {
      taken_aside = root.exists("QTX/daily.run");
      if (taken_aside) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(::write(release[1], "g", 1), 1);
    exporter.join();
    int writer_status = 0;
    ASSERT_EQ(::waitpid(writer, &writer_status, 0), writer);
    ASSERT_TRUE(WIFEXITED(writer_status) && WEXITSTATUS(writer_status) == 0) << c.label << ": the writer failed";
    for (int p : {ready[0], ready[1], release[0], release[1]}) ::close(p);

    ASSERT_TRUE(run.in_time) << c.label;
    EXPECT_EQ(run.status, c.status) << c.label << "\n" << run.out << run.err;
    constexpr int kWritten = kHeld + kLoose;
    const int left = transaction_lines(root.file("QTX/daily.txt")) + transaction_lines(root.file("QTX/daily.run"));
    // written = stored + left, none lost, none doubled
    EXPECT_EQ(check_tables(root.file("DBFILES"), kWritten),
              "rows=" + std::to_string(kWritten - left) + " missing=" + std::to_string(left) + " doubled=0\n")
        << c.label;
    if (c.status == 0) {
      EXPECT_TRUE(taken_aside) << c.label;
      // The run waited for the writer: all it wrote through the held
      // descriptor is stored, what it wrote by name after is left.
      EXPECT_EQ(left, kLoose) << c.label;
      EXPECT_EQ(run.out, "QTXEXP - QTX check transactions to dBase III\nCreating DBFILES\\CP4XXXXX.dbf\n" +
                             std::to_string(kHeld) + " records processed\n")
          << c.label;
      EXPECT_EQ(run.err, "") << c.label;
      EXPECT_EQ(root.read("QTX/daily.seq"), "4\r\n12/25/24\r\n") << c.label;
    } else {
      EXPECT_EQ(left, kWritten) << c.label;
      EXPECT_EQ(run.err, "qtxexp: Cannot tell whether a program still writes QTX\\daily.txt: it belongs to the account " +
                             a.bbs.name + ", and this run's account (" + a.sysop.name +
                             ") may not take a lease on it without CAP_LEASE (Permission denied). Run the export as " +
                             a.bbs.name + " (User=" + a.bbs.name +
                             " in its service), or give it CAP_LEASE (AmbientCapabilities=CAP_LEASE in its service); "
                             "see man qtxexp\n"
                             "qtxexp: Export stopped: no record was stored; daily.txt and trans.seq are kept.\n")
          << c.label;
      EXPECT_EQ(run.out.find("Creating"), std::string::npos) << c.label;
      EXPECT_FALSE(root.exists("QTX/daily.run")) << c.label;
      EXPECT_EQ(root.read("QTX/daily.seq"), kSeqBefore) << c.label;
      EXPECT_EQ(root.read("QTX/trans.seq"), "17\r\n") << c.label;
      EXPECT_TRUE(fs::is_empty(root.file("DBFILES"))) << c.label;
    }

    // A run that can tell stores what is left: each line once, under the
    // next name of the day (a stopped run used none up).
    auto last = run_qtxexp(root.path(), RunOptions{{{"KORV_CLOCK", kClock}}, std::nullopt, {}});
    EXPECT_EQ(last.status, 0) << c.label << last.err;
    EXPECT_EQ(check_tables(root.file("DBFILES"), kWritten),
              "rows=" + std::to_string(kWritten) + " missing=0 doubled=0\n")
        << c.label;
    EXPECT_TRUE(root.exists(c.status == 0 ? "DBFILES/CP5XXXXX.dbf" : "DBFILES/CP4XXXXX.dbf")) << c.label;
  }
}

}  // namespace
