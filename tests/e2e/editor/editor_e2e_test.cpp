/*
 * Drives the two editor programs, korv_ed and tova_ed, end to end in a pseudo-terminal. Each test
 * builds a data root in a temporary folder: it copies in the shipped help file, adds vendors
 * through the catalogue library, or runs korv_demo_root. It then starts the editor with KORAVEN
 * pointing there, waits for screen text, sends keys, and checks the exit status and the files left
 * behind. The helpers only prepare that root and environment. Every session ends by waiting for
 * the exit, so a run that hangs fails the test instead of leaking a process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_file.hpp"
#include "catalogue/product_record.hpp"
#include "platform/files.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::Key;
using testsupport::PtyOptions;
using testsupport::PtySession;

// The shipped help file, read from the source tree. Tests that need the editor to get past
// start-up write this copy into their root; an empty root stops at "Can't find the help file!", as
// MissingHelpFileEndsWithZero shows.
std::string help_file() { return platform::read_file(testsupport::source_file("data/korv_ed.hlp")); }

// Options for a session whose KORAVEN is `root`; `args` are moved in and become the editor's
// command line, e.g. {"toys"} to name a vendor at start.
PtyOptions with_koraven(const std::string& root, std::vector<std::string> args = {}) {
  PtyOptions o;
  o.args = std::move(args);
  o.env = {{"KORAVEN", root}};
  return o;
}

// Adds one vendor as the editor would: a record in the vendor file, its folder and the files
// filecheck puts there. The root gets a trailing slash because the catalogue calls take the folder
// as a prefix.
void add_vendor(const std::string& koraven, const std::string& code, const std::string& name) {
  const std::string korvdir = koraven + "/";
  catalogue::VendorFiles files;
  // The vendor file is made only when absent, so a second call, as for TOYS after ABC, appends to
  // the same file instead of starting over.
  if (!platform::file_exists(catalogue::vendor_file_name(korvdir)))
    catalogue::create_vendor_file(korvdir, true, files);
  catalogue::vendors v;
  v.vendor_name = name;
  v.set_code(code, 11);
  catalogue::append_vendor(korvdir, v);
  // The per-vendor folder holds the files filecheck writes;
  // MissingCategoryListIsAReadableRuntimeError relies on koraven.cgy being among them, since its
  // unlink is asserted to succeed.
  const std::string fpath = catalogue::vendor_dir(korvdir, code);
  platform::make_dir(fpath);
  catalogue::filecheck(files, korvdir, fpath, name);
}

// Starts korv_ed through a symlink named KORV_ED2, so the program sees a name that is neither of
// its own. It must end with status 0 before writing a single byte.
TEST(EditorE2E, AnyOtherProgramNameEndsAtOnceWithoutOutput) {
  testsupport::TempDir dir;
  const std::string copy = dir.file("KORV_ED2");
  ASSERT_EQ(symlink(testsupport::built_program("korv_ed").c_str(), copy.c_str()), 0);
  PtySession s(copy, with_koraven(dir.path()));
  EXPECT_EQ(s.wait_exit(), 0);
  // pump(50) gathers anything still in flight after the exit, so an empty output means nothing was
  // written at all.
  s.pump(50);
  EXPECT_EQ(s.output(), "");  // not even the alternate screen
}

// KORAVEN is removed from the environment, not set to empty; the box needs Enter before the
// program exits with 1.
TEST(EditorE2E, WithoutKoravenTheBoxThenExitOne) {
  PtyOptions o;
  o.env = {{"KORAVEN", std::nullopt}};
  PtySession s(testsupport::built_program("korv_ed"), o);
  ASSERT_TRUE(s.wait_for_text("The KORAVEN environment variable")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("is not set.")) << s.dump();
  s.press(Key::Enter);
  EXPECT_EQ(s.wait_exit(), 1);
}

// An existing but empty root. The help-file check comes first and ends with 0, and no vendor file
// is created on the way.
TEST(EditorE2E, MissingHelpFileEndsWithZero) {
  testsupport::TempDir root;
  PtySession s(testsupport::built_program("korv_ed"), with_koraven(root.path()));
  ASSERT_TRUE(s.wait_for_text("Can't find the help file!")) << s.dump();
  s.press(Key::Enter);
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_FALSE(root.exists("koraven.vnd"));
}

// A root holding only the help file. Start-up creates koraven.vnd at once, at the size checked
// below. With no vendors, only the Vendors menu is usable.
TEST(EditorE2E, FreshRootOnlyVendorsUsableThenAltX) {
  testsupport::TempDir root;
  root.write("korv_ed.hlp", help_file());
  PtySession s(testsupport::built_program("korv_ed"), with_koraven(root.path()));
  ASSERT_TRUE(s.wait_for_text("K O R A V E N")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("Version 1.28\u00DF")) << s.dump();
  EXPECT_EQ(root.read("koraven.vnd").size(), 119u);
  // A space dismisses the title screen; the notice that a vendor is needed then takes Enter.
  s.type(" ");
  ASSERT_TRUE(s.wait_for_text("you must add a vendor")) << s.dump();
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_for_text("Alt+X-Quit")) << s.dump();
  // Products is disabled: its menu does not open.
  s.alt('p');
  // Waiting for the screen to go quiet first means a missing "Sort Products" shows the menu never
  // opened, not that it was not drawn yet.
  s.wait_quiet();
  EXPECT_FALSE(s.screen_contains("Sort Products")) << s.dump();
  s.alt('v');
  ASSERT_TRUE(s.wait_for_text("Select Vendor")) << s.dump();
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0);
}

// The code on the command line is given in lower case, "toys", and still picks the stored "TOYS",
// so no vendor list is shown after the title.
TEST(EditorE2E, LowerCaseCodeChoosesVendorAndF1InTheListShowsTopic36) {
  testsupport::TempDir root;
  root.write("korv_ed.hlp", help_file());
  add_vendor(root.path(), "ABC", "Books");
  add_vendor(root.path(), "TOYS", "Toys and games");
  PtySession s(testsupport::built_program("korv_ed"), with_koraven(root.path(), {"toys"}));
  ASSERT_TRUE(s.wait_for_text("E D I T O R")) << s.dump();
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_for_text("Alt+X-Quit")) << s.dump();
  EXPECT_FALSE(s.screen_contains("Select a Vendor"));

  s.alt('v');
  ASSERT_TRUE(s.wait_for_text("Select Vendor")) << s.dump();
  s.type("s");
  ASSERT_TRUE(s.wait_for_text("Select a Vendor")) << s.dump();
  // text_at(73, 1, 4) reads four cells from column 73 of row 1, where the current vendor's code is
  // shown.
  EXPECT_TRUE(s.wait_until([&] { return s.text_at(73, 1, 4) == "TOYS"; })) << s.dump();
  s.function_key(1);
  ASSERT_TRUE(s.wait_for_text("[036]")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("SELECT A VENDOR")) << s.dump();
  EXPECT_EQ(s.text_at(73, 1, 4), "TOYS") << s.dump();  // the topic number leaves the vendor readable
  s.press(Key::Esc);
  ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains("[036]"); })) << s.dump();
  EXPECT_TRUE(s.wait_for_text("Select a Vendor")) << s.dump();
  // The list is in code order, so ABC is the first line and Enter picks it; the session then goes
  // back to the menu bar.
  s.press(Key::Enter);  // ABC, the first line
  ASSERT_TRUE(s.wait_for_text("Alt+X-Quit")) << s.dump();
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0);
}

// Builds a vendor, then deletes its koraven.cgy. Opening that vendor must end the program with
// status 2 and a message naming the file.
TEST(EditorE2E, MissingCategoryListIsAReadableRuntimeError) {
  testsupport::TempDir root;
  root.write("korv_ed.hlp", help_file());
  add_vendor(root.path(), "ABC", "Books");
  ASSERT_EQ(unlink(root.file("ABC/koraven.cgy").c_str()), 0);
  PtySession s(testsupport::built_program("korv_ed"), with_koraven(root.path(), {"ABC"}));
  ASSERT_TRUE(s.wait_for_text("E D I T O R")) << s.dump();
  s.press(Key::Enter);
  EXPECT_EQ(s.wait_exit(), 2);
  // pump(100) reads what came after the exit. The path is searched only after the last "Runtime
  // error 2", so it must belong to that report.
  s.pump(100);
  // Printed after the terminal was given back, so it stays on the screen.
  EXPECT_TRUE(s.wait_for_text("Runtime error 2: No such file or directory")) << s.dump();
  const std::string& out = s.output();
  const std::size_t report = out.rfind("Runtime error 2");
  ASSERT_NE(report, std::string::npos);
  EXPECT_NE(out.find("ABC/koraven.cgy)", report), std::string::npos);
}

// tova_ed with KORAVEN removed and drive C: mapped to a temporary folder works in C:\korvprod, so
// the help file goes there. Start-up writes the vendor file at twice the fresh-root size and a
// products folder with its five files.
TEST(EditorE2E, SingleCatalogueModeCreatesItsVendorAndFiles) {
  testsupport::TempDir drive;
  drive.write("korvprod/korv_ed.hlp", help_file());
  PtyOptions o;
  o.env = {{"KORAVEN", std::nullopt}, {"KORV_DRIVE_C", drive.path()}};
  PtySession s(testsupport::built_program("tova_ed"), o);
  ASSERT_TRUE(s.wait_for_text("P R O D U C T")) << s.dump();
  EXPECT_EQ(drive.read("korvprod/koraven.vnd").size(), 2 * 119u);
  for (const char* f : {"koraven.cat", "koraven.shp", "koraven.pay", "koraven.cgy", "vendname.msg"})
    EXPECT_TRUE(drive.exists(std::string("korvprod/products/") + f)) << f;
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_for_text("Alt+X-Quit")) << s.dump();
  // This mode has no Vendors menu. Typing 'p' opens the Products menu by its letter, and 'x' picks
  // Exit.
  EXPECT_FALSE(s.screen_contains("Vendors"));
  s.type("p");
  ASSERT_TRUE(s.wait_for_text("Exit      Alt+X")) << s.dump();
  s.type("x");
  EXPECT_EQ(s.wait_exit(), 0);
}

// Makes a demo root at `root` with the clock pinned by KORV_CLOCK. A failed ASSERT here leaves
// only this helper; the calling test carries on.
void make_demo_root(const std::string& root) {
  testsupport::ProcessOptions make;
  make.args = {root};
  // The demo's sales end the day before: well away from the export runs
  // below, whatever today is.
  make.env = {{"KORV_CLOCK", "2024-06-15 10:00:00"}};
  ASSERT_EQ(testsupport::run_process(testsupport::built_program("korv_demo_root"), make).exit_code, 0);
}

// On the demo root the vendor list shows at start. Sorting the BOOKS products from the Products
// menu must leave "BBS Sysop's Guide" as the first record, with item number 1.
TEST(EditorE2E, DemoRootListsItsVendorsAndSortsProducts) {
  testsupport::TempDir dir;
  const std::string root = dir.file("demo");
  make_demo_root(root);

  PtySession s(testsupport::built_program("korv_ed"), with_koraven(root));
  ASSERT_TRUE(s.wait_for_text("E D I T O R")) << s.dump();
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_for_text("Shareware Shack")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("BOOKS     Corner Bookshop")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("GAMES     Retro Games Depot")) << s.dump();
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_for_text("Alt+X-Quit")) << s.dump();
  s.alt('p');
  ASSERT_TRUE(s.wait_for_text("Sort Products")) << s.dump();
  s.type("s");  // the sort runs before the menu reads the next key
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0);

  // Only the first kProductSize bytes of koraven.cat, one record, are decoded.
  const catalogue::Products first =
      catalogue::Products::decode(dir.read("demo/BOOKS/koraven.cat").substr(0, catalogue::kProductSize));
  EXPECT_EQ(first.desc, "BBS Sysop's Guide");
  EXPECT_EQ(first.itemnr, 1);
}

// Checks that the demo root lets qtxexp export one new day. daily.txt gets a header line and one
// transaction line: five fields written out, then the loop from 5 to 28 adds 24 empty quoted
// fields, each with its trailing comma, before CR LF.
TEST(EditorE2E, DemoRootHoldsWhatTheExportNeeds) {
  testsupport::TempDir dir;
  make_demo_root(dir.file("demo"));
  std::string daily = "\"QTX daily transactions\"\r\n\"DEMO1\",\"S1\",\"\",\"T\",\"12/24/24\",";
  for (int i = 5; i < 29; ++i) daily += "\"\",";
  dir.write("demo/QTX/daily.txt", daily + "\r\n");
  // The demo's sales left a few days' tables there already.
  const auto tables = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("demo/DBFILES")))
      n += e.path().extension() == ".dbf";
    return n;
  };
  const int before = tables();

  testsupport::ProcessOptions o;
  o.cwd = dir.file("demo");
  // The clock is set one day after the transaction's 12/24/24. The run must process that one
  // record, delete daily.txt and add exactly one table to those the demo left.
  o.env = {{"KORV_CLOCK", "2024-12-25 10:00:00"}};
  const auto run = testsupport::run_process(testsupport::built_program("qtxexp"), o);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("1 records processed"), std::string::npos) << run.out;
  EXPECT_FALSE(dir.exists("demo/QTX/daily.txt"));
  EXPECT_EQ(tables(), before + 1);
}

}  // namespace
