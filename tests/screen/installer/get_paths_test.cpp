// The installer's path form against a scripted terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/get_paths.hpp"
#include "support/scoped_env.hpp"
#include "support/screen_run.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using testsupport::ScopedEnv;
using testsupport::TempDir;

using testsupport::prompt_of;

class GetPaths : public ::testing::Test {
 protected:
  // dir is declared before drive_a, so dir.file is usable here. Drive A points at the floppy
  // folder, which holds QTX.ZIP, while the other folder holds no archive.
  GetPaths() : ui(term), drive_a("KORV_DRIVE_A", dir.file("floppy")) {
    dir.write("floppy/QTX.ZIP", "archive");
    dir.write("other/readme.txt", "no archives here");
  }

  // Runs the form; false when the script ran dry with the form still up.
  bool run(const std::vector<tui::Event>& events) {
    term.add(events);
    // Each call starts Get_Paths afresh, so a test that runs again passes the whole event list so
    // far, not only the new keys.
    return testsupport::runs_to_end([&] { installer::Get_Paths(st, ui); });
  }
  bool screen_has(const std::string& text) const {
    for (int y = 1; y <= 25; ++y)
      if (term.last_drawn().row(y).find(text) != std::string::npos) return true;
    return false;
  }
  bool focus_in_from() const {
    // 0x4F at the first cell of the FROM field is the focused-field colour the Layout test sees at
    // the start.
    return term.last_drawn().at(20, 8).attr == 0x4F &&
           prompt_of(term.last_drawn()) == "Enter the path to the source files";
  }

  TempDir dir;
  tui::ScriptTerminal term;
  tui::Ui ui;
  ScopedEnv drive_a;
  installer::InstallState st;
};

std::vector<tui::Event> retype(const std::string& text) {
  // Ctrl+Y comes first so the field's old text is gone before the new text is typed. A retyped
  // C:\OTHER later reads as exactly that.
  std::vector<tui::Event> ev = {tui::key(keys::kCtrlY)};
  for (tui::Event e : tui::type(text)) ev.push_back(e);
  return ev;
}

TEST_F(GetPaths, Layout) {
  // With no events the form draws and the script runs dry, so run returns false and the first
  // frame can be read.
  ASSERT_FALSE(run({}));
  const tui::Screen& s = term.last_drawn();
  EXPECT_EQ(s.at(5, 6).ch, 0xC9);
  EXPECT_EQ(s.at(75, 14).ch, 0xBC);
  EXPECT_EQ(s.at(5, 6).attr, 0x1F);
  EXPECT_NE(s.row(6).find(" Koraven Install "), std::string::npos);
  EXPECT_EQ(s.text(7, 8, 13), "Install FROM ");
  EXPECT_EQ(s.text(20, 8, 3), "A:\\");
  EXPECT_EQ(s.text(9, 10, 11), "Install TO ");
  EXPECT_EQ(s.text(20, 10, 11), "C:\\KORAVEN\\");
  EXPECT_EQ(s.text(25, 12, 14), "  Continue    ");
  EXPECT_EQ(s.text(45, 12, 7), " Abort ");
  EXPECT_EQ(s.at(20, 8).attr, 0x4F);
  EXPECT_EQ(prompt_of(s), "Enter the path to the source files");
}

// The rows under the two fields name the Linux folders their DOS paths
// stand for, and follow a path once the field is left; nothing the form
// had moves.
TEST_F(GetPaths, EachPathShowsItsLinuxFolderBelowIt) {
  // Drive C is mapped for this test only, so the TO row can name a folder inside dir.
  ScopedEnv drive_c("KORV_DRIVE_C", dir.file("c"));
  ASSERT_FALSE(run({}));
  const tui::Screen& s = term.last_drawn();
  const std::string from = "Linux " + dir.file("floppy") + "/";
  const std::string to = "Linux " + dir.file("c/KORAVEN") + "/";
  EXPECT_EQ(s.text(14, 9, static_cast<int>(from.size())), from);
  EXPECT_EQ(s.text(14, 11, static_cast<int>(to.size())), to);
  // Row 9 sits under the FROM field: the field's columns take the inactive field colour and the
  // label column the off-label colour.
  EXPECT_EQ(s.at(20, 9).attr, ui.theme.field_inactive);
  EXPECT_EQ(s.at(14, 9).attr, ui.theme.label_off);
  EXPECT_EQ(s.text(7, 8, 13), "Install FROM ");
  EXPECT_EQ(s.text(25, 12, 14), "  Continue    ");

  // A long folder keeps its end, inside the box (the field is upper case).
  const std::string deep = std::string(22, 'X') + "\\" + std::string(22, 'Y');
  // Tab moves to the TO field and the deep path is typed there. Shift+Tab then leaves the field,
  // so the row beneath follows the new path.
  std::vector<tui::Event> ev = {tui::key(keys::kTab)};
  for (tui::Event e : retype("C:\\" + deep)) ev.push_back(e);
  ev.push_back(tui::key(keys::kShiftTab));
  ASSERT_FALSE(run(ev));
  const std::string linux = dir.file("c/" + std::string(22, 'X') + "/" + std::string(22, 'Y')) + "/";
  // The path is longer than the 54 columns from 20 to 73, so the cut is exercised. Three dots plus
  // the last 51 characters fill exactly 54, leaving column 74 blank and column 75 for the border.
  ASSERT_GT(linux.size(), 54u);
  EXPECT_EQ(term.last_drawn().text(20, 11, 54), "..." + linux.substr(linux.size() - 51));
  EXPECT_EQ(term.last_drawn().at(74, 11).ch, ' ');
  EXPECT_EQ(term.last_drawn().at(75, 11).ch, 0xBA);
}

TEST_F(GetPaths, ContinueGivesBothPathsWithTheirTrailingBackslash) {
  const struct {
    const char* what;
    std::vector<tui::Event> events;
    const char *source, *dest;
  } cases[] = {
      {"defaults, Tab to Continue", {tui::key(keys::kTab), tui::key(keys::kTab), tui::key(keys::kEnter)},
       "A:\\", "C:\\KORAVEN\\"},
      {"defaults, F10 in Install FROM", {tui::key(keys::kF10)}, "A:\\", "C:\\KORAVEN\\"},
      {"defaults, Alt+C", {tui::key(keys::alt_key('C'))}, "A:\\", "C:\\KORAVEN\\"},
      {"typed without backslash, upper-cased", [] {
         std::vector<tui::Event> ev = retype("a:");
         ev.push_back(tui::key(keys::kDown));
         for (tui::Event e : retype("d:\\store")) ev.push_back(e);
         ev.push_back(tui::key(keys::kF10));
         return ev;
       }(),
       "A:\\", "D:\\STORE\\"},
  };
  for (const auto& c : cases) {
    // aborted is set beforehand, so a passing case proves the form cleared it.
    st = {};
    st.aborted = true;
    ASSERT_TRUE(run(c.events)) << c.what;
    EXPECT_FALSE(st.aborted) << c.what;
    EXPECT_EQ(st.source, c.source) << c.what;
    EXPECT_EQ(st.dest, c.dest) << c.what;
    EXPECT_EQ(ui.screen.row(6).find("Koraven Install"), std::string::npos) << c.what << ": the desktop is cleared";
  }
}

TEST_F(GetPaths, LeavingInstallFromWithoutQtxZipShowsTheErrorAndKeepsTheFocus) {
  // Each way of leaving the FROM field is checked against the same folder without the archives,
  // including F10 and Alt+C, which end the form when the path is valid.
  for (int leave : {keys::kTab, keys::kEnter, keys::kDown, keys::kF10, keys::alt_key('C')}) {
    SCOPED_TRACE(leave);
    ui.screen.clear();  // a fresh run, as after the desktop was cleared
    std::vector<tui::Event> ev = retype("C:\\OTHER");
    ev.push_back(tui::key(leave));
    ASSERT_FALSE(run(ev));
    for (const char* line : {" Error! ", " Invalid Install Path ", " Some of the files required for install ",
                             " were not found in the path you specified ", " Please try again. "})
      EXPECT_TRUE(screen_has(line)) << line;
    // Then what was missing, and where it was looked for on this machine.
    for (const char* line : {" Missing: qtx.zip, docs.zip ", " Looked in the Linux folder: ", " /OTHER "})
      EXPECT_TRUE(screen_has(line)) << line;
    EXPECT_TRUE(term.beeps().empty());
    EXPECT_EQ(st.ms.max, 10);
    EXPECT_EQ(st.ms.title, "Error!");

    // The same events are replayed with an Enter added, since each run starts the form afresh.
    ev.push_back(tui::key(keys::kEnter));  // the box is dismissed
    ASSERT_FALSE(run(ev));
    EXPECT_FALSE(screen_has("Invalid Install Path"));
    EXPECT_TRUE(focus_in_from());
    EXPECT_EQ(term.last_drawn().text(20, 8, 8), "C:\\OTHER");

    // Corrected, the focus moves on.
    for (tui::Event e : retype("a:\\")) ev.push_back(e);
    ev.push_back(tui::key(keys::kTab));
    ASSERT_FALSE(run(ev));
    EXPECT_EQ(prompt_of(term.last_drawn()),
              "Enter the path to where you want to install the koraven (drive letter required)");
  }
}

TEST_F(GetPaths, InvalidPathNamesTheArchivesMissingAndTheLinuxFolder) {
  // This folder holds only DOCS.ZIP, so only qtx.zip is named as missing.
  dir.write("half/DOCS.ZIP", "archive");
  // Two 40-letter folders, far wider than a line of the box.
  const std::string deep = dir.file(std::string(40, 'x') + "/" + std::string(40, 'y'));
  const struct {
    std::string folder;
    std::vector<std::string> tail;  // the lines after the six of the box's text
  } cases[] = {
      {"A:\\NONE", {"", " Missing: qtx.zip, docs.zip ", " Looked in the Linux folder: ", " " + dir.file("floppy/NONE") + " "}},
      {dir.file("half"), {"", " Missing: qtx.zip ", " Looked in the Linux folder: ", " " + dir.file("half") + " "}},
      // A long folder is cut into lines that fit the box.
      {deep, {"", " Missing: qtx.zip, docs.zip ", " Looked in the Linux folder: ",
              " " + deep.substr(0, 72) + " ", " " + deep.substr(72) + " "}},
  };
  // A:\NONE is looked for under the drive A folder and a Linux path is used as given. The deep
  // folder is split after 72 characters.
  for (const auto& c : cases) {
    const std::vector<std::string> lines = installer::invalid_path_lines(c.folder);
    ASSERT_EQ(lines.size(), 6 + c.tail.size()) << c.folder;
    EXPECT_EQ(lines[0], " Invalid Install Path ");
    EXPECT_EQ(lines[5], " Please try again. ");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()), c.tail) << c.folder;
  }
}

TEST_F(GetPaths, AWildcardNameNeverExists) {
  // The drive A folder does hold QTX.ZIP, yet a name containing * is reported as an invalid path.
  std::vector<tui::Event> ev = retype("A:\\*");
  ev.push_back(tui::key(keys::kTab));
  ASSERT_FALSE(run(ev));
  EXPECT_TRUE(screen_has(" Invalid Install Path "));
}

TEST_F(GetPaths, AbortNeedsNoValidSource) {
  const struct {
    const char* what;
    tui::Event abort;
  } cases[] = {{"Esc", tui::key(keys::kEsc)},
               {"Alt+A", tui::key(keys::alt_key('A'))},
               {"click on Abort", tui::click(47, 12)}};
  // The click lands at column 47 of row 12, inside Abort, which is drawn from column 45.
  for (const auto& c : cases) {
    st = {};
    std::vector<tui::Event> ev = retype("C:\\OTHER");
    // An invalid source is typed first, and each abort still ends the form without the error box.
    ev.push_back(c.abort);
    ASSERT_TRUE(run(ev)) << c.what;
    EXPECT_TRUE(st.aborted) << c.what;
    EXPECT_EQ(st.ms.max, 0) << c.what << ": no error box";
    EXPECT_TRUE(st.dest.empty()) << c.what;
  }
}

}  // namespace
