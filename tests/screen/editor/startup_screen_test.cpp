/*
 * Runs the editor's start-up on scripted terminals and checks exit codes, message boxes, the files
 * it creates or leaves alone, and which vendor becomes active. start_failure wraps run for starts
 * that must end the editor. It turns a platform::Failure into its exit code and the standard-error
 * line from report_for, and records a test failure if run simply returns. kSelectVendor opens the
 * vendor pick list, and top_line_vendor reads the active vendor from that list's screen. Bad data
 * files must throw platform::RuntimeError.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor_fixture.hpp"
#include "platform/failure.hpp"
#include "platform/runtime_error.hpp"
#include "support/screen_run.hpp"
#include "tui/keys.hpp"

namespace {

using edtest::DataRoot;
using edtest::kAltX;
using edtest::run;
using edtest::RecordingTerminal;
using tui::key;
namespace keys = tui::keys;

// Vendors, Select Vendor: the pick list's screen shows the active vendor on
// the top line (the menu bar covers it while the menu is open).
const std::vector<tui::Event> kSelectVendor = {key(keys::alt_key('V')), key('s')};

// The code sits at columns 73 to 80 of row 1 and is padded with spaces to eight characters, for
// example "TOYS    ".
std::string top_line_vendor(const tui::Screen& s) { return s.text(73, 1, 8); }

// A start-up that ends the editor: the exit code and the line for standard
// error that it ends with.
struct StartFailure {
  // -1 stands for a start that never failed.
  int exit_code = -1;
  std::string line;
};

StartFailure start_failure(RecordingTerminal& term, const char* koraven) {
  try {
    run(term, true, koraven);
  } catch (const platform::Failure& e) {
    return {e.exit_code(), e.report_for("started_as")};
  }
  // Reaching this line means run returned normally, which these tests treat as wrong.
  ADD_FAILURE() << "the editor started";
  return {};
}

TEST(EditorStartup, WithoutKoravenEndsWithOneAfterTheBox) {
  RecordingTerminal term;
  // Enter dismisses the error box, the only key the script provides.
  term.add({key(keys::kEnter)});
  const StartFailure end = start_failure(term, nullptr);
  EXPECT_EQ(end.exit_code, 1);
  EXPECT_EQ(end.line, "korv_ed: KORAVEN is not set; set it to the data root, the directory that holds korv_ed.hlp");
  EXPECT_TRUE(term.ever_showed(" The KORAVEN environment variable "));
  EXPECT_TRUE(term.ever_showed(" is not set. "));
  EXPECT_TRUE(term.ever_showed(" Error "));
  // The error beeps twice, and row 12, where the box stood, is blank once the editor has ended.
  EXPECT_EQ(term.beeps().size(), 2u);
  EXPECT_EQ(term.last_drawn().row(12), std::string(80, ' '));  // cleared at the end
  EXPECT_EQ(term.pending(), 0u);
}

TEST(EditorStartup, WithoutHelpFileEndsWithZeroAndWritesNothing) {
  testsupport::TempDir empty;
  RecordingTerminal term;
  // Esc dismisses the box. Even so, a missing help file ends the editor with code 0, not 1.
  term.add({key(keys::kEsc)});
  const StartFailure end = start_failure(term, empty.path().c_str());
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_EQ(end.line, "korv_ed: cannot find the help file " + empty.path() +
                          "/korv_ed.hlp; set KORAVEN to the data root that holds korv_ed.hlp");
  EXPECT_TRUE(term.ever_showed(" Can't find the help file! "));
  // The editor stops before creating a vendor file in the empty root.
  EXPECT_FALSE(empty.exists("koraven.vnd"));
}

TEST(EditorStartup, KoravenNamingNoDirectoryIsAMissingHelpFile) {
  DataRoot root;
  // A KORAVEN that names no directory is treated like one without the help file: the same box and
  // exit code 0.
  const std::string missing = root.koraven() + "/no/such/dir";
  RecordingTerminal term;
  term.add({key(keys::kEnter)});
  EXPECT_EQ(start_failure(term, missing.c_str()).exit_code, 0);
  EXPECT_TRUE(term.ever_showed(" Can't find the help file! "));
}

TEST(EditorStartup, FreshRootCreatesVendorFileAndReportsNoVendors) {
  DataRoot root;
  RecordingTerminal term;
  // Title screen, the "no vendors" box, then the menu: Products cannot open.
  term.add({key(' '), key(keys::kEnter), key(keys::alt_key('P')), kAltX});
  EXPECT_EQ(run(term, true, root.koraven().c_str()), 0);

  const std::string vnd = root.dir.read("koraven.vnd");
  // A fresh vendor file is one 119-byte record: three fixed leading bytes followed only by zeros.
  ASSERT_EQ(vnd.size(), 119u);
  EXPECT_EQ(vnd.substr(0, 3), std::string("V\x01\x14", 3));
  EXPECT_EQ(vnd.find_first_not_of('\0', 3), std::string::npos);

  ASSERT_GE(term.waited_on.size(), 4u);
  const tui::Screen& title = term.waited_on[0];
  EXPECT_EQ(title.text(34, 5, 14), "K O R A V E N ");
  EXPECT_EQ(title.text(35, 7, 11), "E D I T O R");
  EXPECT_EQ(title.text(25, 14, 13), "Version 1.28\xE1");
  EXPECT_EQ(title.at(34, 5).attr, 0x4F);

  const tui::Screen& box = term.waited_on[1];
  const std::string text = testsupport::screen_text(box);
  for (const char* line : {" There are no vendors defined! ", " Before you can edit vendor data ",
                           " you must add a vendor "})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

  // Alt+P on a disabled Products menu leaves the bar closed.
  EXPECT_EQ(term.waited_on[2], term.waited_on[3]);
  // With the bar closed, the bottom line offers only help and quit.
  EXPECT_EQ(term.waited_on[2].row(25).substr(0, 24), " F1-Help  Alt+X-Quit    ");
}

TEST(EditorStartup, CommandLineCodeInLowerCaseChoosesTheVendor) {
  DataRoot root;
  root.add_vendors({{"ABC", "Books"}, {"TOYS", "Toys and games"}});
  RecordingTerminal term;
  term.add({key(keys::kEnter)});
  term.add(kSelectVendor);
  term.add({key(keys::kEsc), kAltX});
  // The lower-case "toys" selects TOYS, so the command-line code is matched without regard to
  // case.
  EXPECT_EQ(run(term, true, root.koraven().c_str(), "toys"), 0);
  // No pick list at start: the menu follows the title screen.
  ASSERT_EQ(term.waited_on.size(), 5u);
  EXPECT_EQ(testsupport::screen_text(term.waited_on[1]).find("Select a Vendor"), std::string::npos);
  const tui::Screen& list = term.waited_on[3];
  EXPECT_NE(testsupport::screen_text(list).find("Select a Vendor"), std::string::npos);
  // TOYS is active, shown padded on the top line of the pick list.
  EXPECT_EQ(top_line_vendor(list), "TOYS    ");
  EXPECT_EQ(list.at(73, 1).attr, 0x74);
  EXPECT_EQ(list.text(65, 1, 7), "Vendor:");
}

TEST(EditorStartup, UnknownOrHugeCodeShowsThePickList) {
  // "NOPE" matches no vendor, and a 300-character code is cut to 255 by command_line_code and
  // matches nothing either, so both cases fall back to the pick list.
  for (const std::string& code : {std::string("NOPE"), std::string(300, 'Q')}) {
    DataRoot root;
    root.add_vendors({{"ABC", "Books"}});
    RecordingTerminal term;
    // Esc leaves the list with no vendor: only Vendors works.
    term.add({key(keys::kEnter), key(keys::kEsc), key(keys::alt_key('S')), kAltX});
    EXPECT_EQ(run(term, true, root.koraven().c_str(), code), 0) << code.size();
    // The four waits are the title, the pick list, the menu before Alt+S and the menu before
    // Alt+X. Equal screens show that Alt+S opened nothing.
    ASSERT_EQ(term.waited_on.size(), 4u);
    EXPECT_NE(testsupport::screen_text(term.waited_on[1]).find("Select a Vendor"), std::string::npos);
    EXPECT_EQ(term.waited_on[2], term.waited_on[3]);  // Shippers stayed shut
  }
}

TEST(EditorStartup, PickListF1ShowsTopic36AndReturnsToTheSameLine) {
  DataRoot root;
  root.add_vendors({{"ABC", "Books"}, {"TOYS", "Toys"}, {"ZED", "Zed's"}});
  RecordingTerminal term;
  // Down moves to TOYS, F1 opens topic 36, Esc comes back, and Enter selects TOYS.
  term.add({key(keys::kEnter), key(keys::kDown), key(keys::kF1), key(keys::kEsc),
            key(keys::kEnter)});
  term.add(kSelectVendor);
  term.add({key(keys::kEsc), kAltX});
  EXPECT_EQ(run(term, true, root.koraven().c_str()), 0);
  ASSERT_EQ(term.waited_on.size(), 9u);
  const tui::Screen& list = term.waited_on[2];
  const tui::Screen& help = term.waited_on[3];
  EXPECT_EQ(help.text(58, 1, 5), "[036]");
  EXPECT_NE(testsupport::screen_text(help).find("SELECT A VENDOR"), std::string::npos);
  EXPECT_EQ(term.waited_on[4], list);  // back where it was, TOYS highlighted
  // The pick list opened later from the menu shows TOYS as the active vendor.
  EXPECT_EQ(top_line_vendor(term.waited_on[7]), "TOYS    ");
}

TEST(EditorStartup, ZeroLengthVendorFileIsARuntimeError) {
  DataRoot root;
  // An empty vendor file is an error and not a fresh root, and the editor leaves it empty.
  root.dir.write("koraven.vnd", "");
  RecordingTerminal term;
  term.add({key(keys::kEnter)});
  EXPECT_THROW(run(term, true, root.koraven().c_str()), platform::RuntimeError);
  EXPECT_EQ(root.dir.read("koraven.vnd"), "");
}

TEST(EditorStartup, TornVendorFileKeepsItsWholeRecords) {
  DataRoot root;
  root.add_vendors({{"ABC", "Books"}});
  // The 50 extra bytes are fewer than one record of 119, so the file ends in a torn partial
  // record.
  const std::string before = root.dir.read("koraven.vnd") + std::string(50, 'x');
  root.dir.write("koraven.vnd", before);
  RecordingTerminal term;
  term.add({key(keys::kEnter), key(keys::kEnter)});
  term.add(kSelectVendor);
  term.add({key(keys::kEsc), kAltX});
  EXPECT_EQ(run(term, true, root.koraven().c_str()), 0);
  EXPECT_EQ(root.dir.read("koraven.vnd"), before);  // the editor only read it
  // The whole first record still yields ABC, and the torn tail is ignored.
  EXPECT_EQ(top_line_vendor(term.waited_on[4]), "ABC     ");
}

TEST(EditorStartup, VendorWithoutCategoryListIsARuntimeError) {
  DataRoot root;
  root.add_vendors({{"ABC", "Books"}});
  // Without the vendor's category file, start-up fails with exit code 2 and names koraven.cgy.
  std::remove((root.korvdir() + "ABC/koraven.cgy").c_str());
  RecordingTerminal term;
  term.add({key(keys::kEnter)});
  try {
    run(term, true, root.koraven().c_str(), "ABC");
    FAIL() << "no run-time error";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.exit_code(), 2);  // file not found
    EXPECT_NE(e.file().find("koraven.cgy"), std::string::npos);
  }
}

}  // namespace
