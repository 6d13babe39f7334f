// KORVINST in a terminal: from a distribution folder on "drive A:" to an
// installation on "drive C:", the files it leaves and what it tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_create.hpp"
#include "catalogue/vendor_file.hpp"
#include "catalogue/vendor_record.hpp"
#include "installer/unpack.hpp"
#include "installer/zip_writer.hpp"
#include "platform/files.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::Key;
using testsupport::PtyOptions;
using testsupport::PtySession;
using testsupport::TempDir;

// QTX.CTL and QTXSEND.CTL as written when every default is accepted: CR LF lines, with paths on
// drive C:.
const std::string kQtxDefaults =
    "XXXXX\r\nC:\\KORAVEN\\QTX\\\r\n\r\nC:\\KORAVEN\\DBFILES\\\r\n\r\n\r\nC:\\SBBS\\DATA\\MSGS\\\r\n";
const std::string kQtxSendDefaults =
    "2\r\n57600\r\nATZ\r\n1-800-555-0100\r\n\r\nC:\\KORAVEN\\DBFILES\\\r\n";
// FIDO.CTL after the FIDO form is saved with its defaults: six lines, the numeric ones 0.
const std::string kFidoSaved = "\r\n0\r\n0\r\n0\r\n0\r\n\r\n";

// Each test gets its own temporary folder with "a" and "c" inside, which stand for drives A: and
// C: through KORV_DRIVE_A and KORV_DRIVE_C in start().
class InstallerE2E : public ::testing::Test {
 protected:
  InstallerE2E() {
    fs::create_directories(dir.file("a"));
    fs::create_directories(dir.file("c"));
  }

  // A distribution as the build makes one, less what a case leaves out.
  void make_distribution(bool with_docs = true) {
    installer::write_zip(dir.file("a/qtx.zip"), {{"qtxtem.dbf", "template"}});
    if (with_docs)
      installer::write_zip(dir.file("a/docs.zip"), {{"koraven.txt", "guide"}, {"more/faq.txt", "faq"}});
    dir.write("a/korv_ed.hlp", "help\r\n");
    dir.write("a/readme.txt", "readme");
  }

  // Runs korvinst in a pseudo-terminal with both drives mapped and KORAVEN removed. The session is
  // returned by value, so each test owns its process.
  PtySession start() {
    PtyOptions o;
    o.env = {{"KORV_DRIVE_A", dir.file("a")}, {"KORV_DRIVE_C", dir.file("c")}, {"KORAVEN", std::nullopt}};
    o.cwd = dir.path();
    return PtySession(testsupport::built_program("korvinst"), o);
  }

  // Waits for a form by its title, then presses `key`.
  static void on_form(PtySession& s, const std::string& title, Key key) {
    ASSERT_TRUE(s.wait_for_text(title)) << s.dump();
    s.wait_quiet();
    s.press(key);
  }
  // Presses F10 on the titled form, then waits until the title is gone. The next wait therefore
  // cannot match the old form, and a form that refuses F10 fails here.
  static void on_form_f10(PtySession& s, const std::string& title) {
    ASSERT_TRUE(s.wait_for_text(title)) << s.dump();
    s.wait_quiet();
    s.function_key(10);
    ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains(title); })) << s.dump();
  }

  TempDir dir;
};

// Four F10 presses accept every default. The closing screen must show both the DOS SET line and
// shell exports. The exports use the canonical path, since the temporary folder may sit behind a
// symlink.
TEST_F(InstallerE2E, AcceptingTheDefaultsInstallsEverything) {
  make_distribution();
  PtySession s = start();
  on_form_f10(s, " Koraven Install ");
  on_form_f10(s, " QTX.CTL Information ");
  on_form_f10(s, " QTXSEND.CTL Information ");
  on_form_f10(s, " FIDO.CTL Information ");
  ASSERT_TRUE(s.wait_for_text("Installation Complete")) << s.dump();
  EXPECT_EQ(s.wait_exit(), 0) << s.dump();
  s.pump(100);
  EXPECT_TRUE(s.screen_contains("SET KORAVEN=C:\\KORAVEN\\")) << s.dump();
  EXPECT_TRUE(s.screen_contains("export KORAVEN='" + fs::canonical(dir.file("c")).string() + "/KORAVEN/'"))
      << s.dump();
  EXPECT_TRUE(s.screen_contains("export KORV_DRIVE_C='" + fs::canonical(dir.file("c")).string() + "'"))
      << s.dump();
  // "korvinst:" starts every problem line, as in the failed-step cases, so a clean run prints
  // none.
  EXPECT_FALSE(s.screen_contains("korvinst:")) << s.dump();

  const std::string root = "c/KORAVEN/";
  EXPECT_EQ(dir.read(root + "QTX.CTL"), kQtxDefaults);
  EXPECT_EQ(dir.read(root + "QTXSEND.CTL"), kQtxSendDefaults);
  EXPECT_EQ(dir.read(root + "FIDO.CTL"), kFidoSaved);
  EXPECT_EQ(dir.read(root + "qtx/qtxtem.dbf"), "template");
  EXPECT_TRUE(fs::is_directory(dir.file(root + "dbfiles")));
  EXPECT_EQ(dir.read(root + "docs/koraven.txt"), "guide");
  EXPECT_EQ(dir.read(root + "docs/more/faq.txt"), "faq");
  for (const char* f : {"qtx.zip", "docs.zip", "korv_ed.hlp", "readme.txt"})
    EXPECT_EQ(dir.read(root + f), dir.read(std::string("a/") + f)) << f;
}

// What the programs make themselves is sound: korvcat check finds nothing
// in a new installation, nor once the editor made its vendor file and a new
// vendor with its default files.
TEST_F(InstallerE2E, ANewInstallationAndANewVendorPassTheCheck) {
  make_distribution();
  PtySession s = start();
  for (const char* title :
       {" Koraven Install ", " QTX.CTL Information ", " QTXSEND.CTL Information ", " FIDO.CTL Information "})
    on_form_f10(s, title);
  ASSERT_EQ(s.wait_exit(), 0) << s.dump();

  const std::string korvdir = dir.file("c/KORAVEN") + "/";
  // Runs korvcat check on the new installation; a sound root gives status 0 and no output.
  auto check = [&] {
    testsupport::ProcessOptions o;
    o.args = {"--root", korvdir, "check"};
    o.env = {{"KORV_DRIVE_C", dir.file("c")}, {"KORAVEN", std::nullopt}};
    return testsupport::run_process(testsupport::built_program("korvcat"), o);
  };
  const auto installed = check();
  EXPECT_EQ(installed.exit_code, 0) << installed.out << installed.err;
  EXPECT_EQ(installed.out, "");

  // Makes the vendor file, a vendor record and its folder with the catalogue library, then checks
  // again.
  catalogue::VendorFiles files;
  catalogue::create_vendor_file(korvdir, true, files);
  catalogue::vendors v;
  v.vendor_name = "Acme";
  v.set_code("ACME", 7);
  catalogue::append_vendor(korvdir, v);
  catalogue::make_vendor_directory(korvdir, "ACME", "Acme");
  const auto with_vendor = check();
  EXPECT_EQ(with_vendor.exit_code, 0) << with_vendor.out << with_vendor.err;
  EXPECT_EQ(with_vendor.out, "");
}

// Aborts on each form in turn. Cases with `alt` send Alt plus the letter; the others press `key`.
// Every abort must end with status 1 and the abort line, and must unpack nothing.
TEST_F(InstallerE2E, AbortOnAnyFormEndsWithTheAbortLineAndUnpacksNothing) {
  const struct {
    const char* what;
    int forms_saved;  // forms passed with F10 before the abort
    Key key;
    bool alt;
    char letter;
  } cases[] = {
      {"path form, Esc", 0, Key::Esc, false, 0},
      {"path form, Alt+A", 0, Key::Esc, true, 'a'},
      {"QTX.CTL, Alt+A", 1, Key::Esc, true, 'a'},
      {"QTXSEND.CTL, Esc", 2, Key::Esc, false, 0},
      {"FIDO.CTL, Alt+C (Cancel)", 3, Key::Esc, true, 'c'},
  };
  const char* titles[] = {" Koraven Install ", " QTX.CTL Information ", " QTXSEND.CTL Information ",
                          " FIDO.CTL Information "};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The C: folder is emptied and the distribution rebuilt for each case, so no case sees
    // another's files.
    fs::remove_all(dir.file("c"));
    fs::create_directories(dir.file("c"));
    make_distribution();
    PtySession s = start();
    for (int i = 0; i < c.forms_saved; ++i) on_form_f10(s, titles[i]);
    ASSERT_TRUE(s.wait_for_text(titles[c.forms_saved])) << s.dump();
    s.wait_quiet();
    if (c.alt) s.alt(c.letter);
    else s.press(c.key);
    EXPECT_EQ(s.wait_exit(), 1) << s.dump();
    s.pump(100);
    EXPECT_TRUE(s.screen_contains("Koraven Installation Aborted.")) << s.dump();
    EXPECT_FALSE(s.screen_contains("Installation Complete")) << s.dump();
    EXPECT_FALSE(fs::exists(dir.file("c/KORAVEN/qtx/qtxtem.dbf")));
    EXPECT_FALSE(fs::exists(dir.file("c/KORAVEN/readme.txt")));
    // Forms passed are saved; the aborted one's file stays as loaded.
    if (c.forms_saved >= 2) {
      EXPECT_EQ(dir.read("c/KORAVEN/QTX.CTL"), kQtxDefaults);
    }
    if (c.forms_saved == 3) {
      EXPECT_EQ(dir.read("c/KORAVEN/QTXSEND.CTL"), kQtxSendDefaults);
    }
    if (c.forms_saved == 3) {
      // Aborting on the FIDO form leaves FIDO.CTL as loaded, six empty lines, not the saved
      // defaults.
      EXPECT_EQ(dir.read("c/KORAVEN/FIDO.CTL"), "\r\n\r\n\r\n\r\n\r\n\r\n");
    }
    // An abort on the first form leaves no KORAVEN folder at all.
    if (c.forms_saved == 0) {
      EXPECT_FALSE(fs::exists(dir.file("c/KORAVEN")));
    }
  }
}

// Each case spoils the distribution after it is made. The failed archive is reported on its own
// line, the rest is still installed, and the exit status is 3.
TEST_F(InstallerE2E, AFailedStepIsReportedTheRestInstalledAndTheExitStatusIsThree) {
  const struct {
    const char* what;
    void (*spoil)(const TempDir& root);
    std::string line;
  } cases[] = {
      {"missing docs.zip", [](const TempDir& root) { fs::remove(root.file("a/docs.zip")); },
       "korvinst: A:\\docs.zip: cannot unpack: No such file or directory"},
      {"damaged docs.zip", [](const TempDir& root) { root.write("a/docs.zip", "not an archive"); },
       "korvinst: A:\\docs.zip: cannot unpack: Not a zip archive"},
      {"an entry climbing out of its folder",
       [](const TempDir& root) {
         // The outward name comes before qtxtem.dbf in the archive, so the test also shows that
         // unpacking goes on after it is skipped.
         installer::write_zip(root.file("a/qtx.zip"), {{"../../evil", "x"}, {"qtxtem.dbf", "template"}});
       },
       "korvinst: A:\\qtx.zip: ../../evil: skipped, a name that leads out of the folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("c"));
    fs::create_directories(dir.file("c"));
    make_distribution();
    c.spoil(dir);
    PtySession s = start();
    on_form_f10(s, " Koraven Install ");
    on_form_f10(s, " QTX.CTL Information ");
    on_form_f10(s, " QTXSEND.CTL Information ");
    on_form_f10(s, " FIDO.CTL Information ");
    EXPECT_EQ(s.wait_exit(), 3) << s.dump();
    s.pump(100);
    EXPECT_TRUE(s.screen_contains(c.line)) << s.dump();
    EXPECT_TRUE(s.screen_contains("SET KORAVEN=C:\\KORAVEN\\")) << s.dump();
    EXPECT_EQ(dir.read("c/KORAVEN/qtx/qtxtem.dbf"), "template");
    EXPECT_EQ(dir.read("c/KORAVEN/readme.txt"), "readme");
    // Neither the test folder nor the C: folder gains a file from the outward name.
    EXPECT_FALSE(fs::exists(dir.file("evil")));
    EXPECT_FALSE(fs::exists(dir.file("c/evil")));
  }
}

// Existing QTX.CTL and FIDO.CTL values appear in their forms and are written back unchanged.
// QTXSEND.CTL is not written first, so it gets its defaults. The old template is replaced by the
// distribution's.
TEST_F(InstallerE2E, ReinstallingShowsAndKeepsTheSavedValues) {
  make_distribution();
  dir.write("c/KORAVEN/QTX.CTL", "ABCDE\r\nC:\\KORAVEN\\QTX\\\r\nMe\r\nD:\\TABLES\\\r\nAB\r\nMy BBS\r\nC:\\MSGS\\\r\n");
  dir.write("c/KORAVEN/FIDO.CTL", "C:\\NETMAIL\\\r\n1\r\n275\r\n12\r\n0\r\nC:\\SEM\\FLAG\r\n");
  dir.write("c/KORAVEN/qtx/qtxtem.dbf", "old template");
  PtySession s = start();
  on_form_f10(s, " Koraven Install ");
  ASSERT_TRUE(s.wait_for_text(" QTX.CTL Information ")) << s.dump();
  ASSERT_TRUE(s.wait_for_text("ABCDE")) << s.dump();
  ASSERT_TRUE(s.wait_for_text("My BBS")) << s.dump();
  on_form_f10(s, " QTX.CTL Information ");
  on_form_f10(s, " QTXSEND.CTL Information ");
  ASSERT_TRUE(s.wait_for_text(" FIDO.CTL Information ")) << s.dump();
  ASSERT_TRUE(s.wait_for_text("275")) << s.dump();
  on_form_f10(s, " FIDO.CTL Information ");
  EXPECT_EQ(s.wait_exit(), 0) << s.dump();
  EXPECT_EQ(dir.read("c/KORAVEN/QTX.CTL"),
            "ABCDE\r\nC:\\KORAVEN\\QTX\\\r\nMe\r\nD:\\TABLES\\\r\nAB\r\nMy BBS\r\nC:\\MSGS\\\r\n");
  EXPECT_EQ(dir.read("c/KORAVEN/FIDO.CTL"), "C:\\NETMAIL\\\r\n1\r\n275\r\n12\r\n0\r\nC:\\SEM\\FLAG\r\n");
  EXPECT_EQ(dir.read("c/KORAVEN/qtx/qtxtem.dbf"), "template");
}

TEST_F(InstallerE2E, AFolderThatCannotBeMadeIsAReadableRunTimeError) {
  make_distribution();
  PtySession s = start();
  ASSERT_TRUE(s.wait_for_text(" Koraven Install ")) << s.dump();
  s.wait_quiet();
  // Tab moves to the path field, Ctrl+Y empties it, and a path whose folders do not exist on C: is
  // typed.
  s.press(Key::Tab);
  s.send("\x19");  // Ctrl+Y empties the field
  s.type("c:\\no\\such\\place");
  s.function_key(10);
  EXPECT_EQ(s.wait_exit(), 2) << s.dump();
  s.pump(100);
  // The message names the path in upper case. The screen is given back before it is printed, so
  // the form is gone.
  EXPECT_TRUE(s.screen_contains("Runtime error 2: No such file or directory (C:\\NO\\SUCH\\PLACE)")) << s.dump();
  EXPECT_FALSE(s.screen_contains("Koraven Install")) << s.dump();
  EXPECT_TRUE(fs::is_empty(dir.file("c")));
}

TEST_F(InstallerE2E, InstallingIntoADriveRootUsesTheRoot) {
  make_distribution();
  PtySession s = start();
  ASSERT_TRUE(s.wait_for_text(" Koraven Install ")) << s.dump();
  s.wait_quiet();
  s.press(Key::Tab);
  s.send("\x19");
  s.type("c:\\");
  on_form_f10(s, " Koraven Install ");
  on_form_f10(s, " QTX.CTL Information ");
  on_form_f10(s, " QTXSEND.CTL Information ");
  on_form_f10(s, " FIDO.CTL Information ");
  EXPECT_EQ(s.wait_exit(), 0) << s.dump();
  s.pump(100);
  EXPECT_TRUE(s.screen_contains("SET KORAVEN=C:\\")) << s.dump();
  EXPECT_EQ(dir.read("c/qtx/qtxtem.dbf"), "template");
  EXPECT_EQ(dir.read("c/QTX.CTL").substr(0, 16), "XXXXX\r\nC:\\QTX\\\r\n");
}

TEST_F(InstallerE2E, AHangUpInAFormEndsTheRunAndLeavesNoHalfWrittenFile) {
  make_distribution();
  PtySession s = start();
  on_form_f10(s, " Koraven Install ");
  ASSERT_TRUE(s.wait_for_text(" QTX.CTL Information ")) << s.dump();
  s.wait_quiet();
  // A hang-up while the QTX form is open must end the run with status 129.
  s.hang_up();
  const std::optional<int> code = s.wait_exit();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 129);
  // The file as loaded differs from the saved defaults only in its last line. Dropping the final
  // three characters (backslash, CR, LF) and adding CR LF gives C:\SBBS\DATA\MSGS with no closing
  // backslash.
  EXPECT_EQ(dir.read("c/KORAVEN/QTX.CTL"), kQtxDefaults.substr(0, kQtxDefaults.size() - 3) + "\r\n")
      << "as loaded: the defaults, not yet saved";
  std::vector<std::string> names;
  // Only these four entries may exist, so no temporary or half-written file is left beside them.
  for (const auto& e : fs::directory_iterator(dir.file("c/KORAVEN"))) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"QTX.CTL", "dbfiles", "docs", "qtx"}));
}

TEST_F(InstallerE2E, ATerminalTooSmallShowsTheNoticeAndTheFormComesBack) {
  make_distribution();
  PtySession s = start();
  ASSERT_TRUE(s.wait_for_text(" Koraven Install ")) << s.dump();
  // 70 by 20 is below the size the forms need, so the notice replaces the form; at 80 by 25 the
  // form is drawn again and Esc still aborts with 1.
  s.resize(70, 20);
  ASSERT_TRUE(s.wait_for_text("The terminal is too small.")) << s.dump();
  s.resize(80, 25);
  ASSERT_TRUE(s.wait_for_text(" Koraven Install ")) << s.dump();
  s.press(Key::Esc);
  EXPECT_EQ(s.wait_exit(), 1) << s.dump();
}

// The distribution folder of the build holds what an installation needs.
TEST(Distribution, TheBuildMakesTheDistributionFolder) {
  // Unpacks the build's dist archives into fresh qtx and docs folders and compares the results
  // with the source data files.
  const std::string dist = std::string(KORV_BUILD_DIR) + "/dist/";
  TempDir out;
  fs::create_directories(out.file("qtx"));
  fs::create_directories(out.file("docs"));
  installer::Problems problems;
  installer::unpack_archive(dist + "qtx.zip", out.file("qtx"), problems);
  installer::unpack_archive(dist + "docs.zip", out.file("docs"), problems);
  // The message, problems.front(), is evaluated only when the expectation fails, so an empty list
  // is never read.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(out.read("qtx/qtxtem.dbf"), platform::read_file(testsupport::source_file("data/qtxtem.dbf")));
  EXPECT_EQ(out.read("docs/koraven.txt"), platform::read_file(testsupport::source_file("data/docs/koraven.txt")));
  EXPECT_EQ(platform::read_file(dist + "korv_ed.hlp"),
            platform::read_file(testsupport::source_file("data/korv_ed.hlp")));
  EXPECT_TRUE(platform::file_exists(dist + "readme.txt"));
}

}  // namespace
