// The installer's control-file forms against a scripted terminal: what
// sets them apart from the editor's, one case per difference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/installer_forms.hpp"
#include "support/scoped_env.hpp"
#include "support/screen_run.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using Screen = void (*)(installer::InstallState&, tui::Ui&);

using testsupport::prompt_of;

// Looks for text anywhere in rows 1 to 25. It is used on both the last frame drawn and ui.screen.
bool has_text(const tui::Screen& s, const std::string& text) {
  for (int y = 1; y <= 25; ++y)
    if (s.row(y).find(text) != std::string::npos) return true;
  return false;
}

class InstallerForms : public ::testing::Test {
 protected:
  // Drive C is the temporary folder itself and st.dest names its STORE folder, so every form's
  // control file lands in dir/STORE.
  InstallerForms() : ui(term), drive_c("KORV_DRIVE_C", dir.path()) {
    dir.write("STORE/.keep", "");
    st.dest = "C:\\STORE\\";
  }

  // Runs a form; false when the script ran dry with the form still up.
  bool run(Screen screen, const std::vector<tui::Event>& events) {
    term.add(events);
    // Each call shows the form afresh, so a run with k Tabs sees the focus after exactly k moves
    // from the start.
    return testsupport::runs_to_end([&] { screen(st, ui); });
  }

  TempDir dir;
  tui::ScriptTerminal term;
  tui::Ui ui;
  ScopedEnv drive_c;
  installer::InstallState st;
};

struct Stop {
  int x, y;
  const char* prompt;
};
struct Button {
  int x, y;
  const char* shown;
  const char* says;  // on the bottom line while it has the focus
};
// One form's layout: its box corners, its field stops in focus order, and its two buttons.
struct FormCase {
  const char* name;
  Screen screen;
  int x1, y1, x2, y2;
  std::vector<Stop> fields;  // in focus order
  Button ok, cancel;
  std::vector<const char*> absent;  // the editor's rows the installer leaves out
};

// QTX.CTL and QTXSEND.CTL have five field stops and FIDO.CTL has six. Each form's buttons stand
// two rows below its last field row.
const FormCase kForms[] = {
    {"QTX.CTL",
     installer::Edit_QTX,
     2, 4, 78, 16,
     {{16, 6, "Enter the SYSOP'S or default merchant ID"},
      {42, 6, "Enter the SYSOP's initials"},
      {16, 8, "Enter the SYSOP's or default \"Pay to the order of\" name"},
      {16, 10, "Enter the name of your BBS"},
      {16, 12, "Enter the path to Synchronet's telegram and msg directory"}},
     {26, 14, "  Continue  ", "Write the settings to QTX.CTL and go on with the installation"},
     {46, 14, " Abort ", "Stop the installation here"},
     {"QTX path", "DBF Path"}},
    {"QTXSEND.CTL",
     installer::Edit_QTXSEND,
     10, 4, 70, 16,
     {{27, 6, "Enter the com port used for sending QTX transactions"},
      {44, 6, "Enter the baud rate for your modem"},
      {27, 8, "Enter the modem init string (usually ATZ)"},
      {27, 10, "Enter the RUR phone number for uploads"},
      {27, 12, "Enter the login string (firstname lastname password)"}},
     {26, 14, "  Continue  ", "Write the settings to QTXSEND.CTL and go on with the installation"},
     {46, 14, " Abort ", "Stop the installation here"},
     {"DBF Path"}},
    {"FIDO.CTL",
     installer::Edit_FIDO,
     5, 4, 75, 14,
     {{27, 6, "Enter path to your fido netmail *.msg messages"},
      {27, 8, "Enter the path and name of your netmail semaphore file"},
      {27, 10, "Enter your zone number"},
      {37, 10, "Enter your net number"},
      {48, 10, "Enter your node number"},
      {60, 10, "Enter your point number or zero if none"}},
     {26, 12, "  Save  ", "Write the settings to FIDO.CTL and install the files"},
     {46, 12, " Cancel ", "Stop the installation here; FIDO.CTL stays as it is"},
     {}},
};

TEST_F(InstallerForms, BoxFieldsPromptsAndButtons) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.name);
    for (std::size_t k = 0; k < c.fields.size(); ++k) {
      // k Tabs from the start put the focus on field k, whose prompt and 0x4F colour are checked.
      ASSERT_FALSE(run(c.screen, std::vector<tui::Event>(k, tui::key(keys::kTab))));
      const tui::Screen& s = term.last_drawn();
      EXPECT_EQ(prompt_of(s), c.fields[k].prompt) << "field " << k;
      EXPECT_EQ(s.at(c.fields[k].x, c.fields[k].y).attr, 0x4F) << "field " << k;
    }
    // Past the last field: the two buttons, then the first field again.
    for (const Button* b : {&c.ok, &c.cancel}) {
      // These are Tabs past the fields: for QTX.CTL's five fields, 5 Tabs reach Continue and 6
      // reach Abort.
      const std::size_t tabs = c.fields.size() + (b == &c.ok ? 0 : 1);
      ASSERT_FALSE(run(c.screen, std::vector<tui::Event>(tabs, tui::key(keys::kTab))));
      EXPECT_EQ(prompt_of(term.last_drawn()), b->says) << b->shown;
    }
    // Two more Tabs than there are fields wrap round to the first field, 7 for QTX.CTL.
    std::vector<tui::Event> around(c.fields.size() + 2, tui::key(keys::kTab));
    ASSERT_FALSE(run(c.screen, around));
    EXPECT_EQ(prompt_of(term.last_drawn()), c.fields[0].prompt);

    const tui::Screen& s = term.last_drawn();
    EXPECT_EQ(s.at(c.x1, c.y1).ch, 0xC9);
    EXPECT_EQ(s.at(c.x2, c.y2).ch, 0xBC);
    EXPECT_EQ(s.at(c.x1, c.y1).attr, 0x1F);
    EXPECT_EQ(s.text(c.ok.x, c.ok.y, static_cast<int>(std::string(c.ok.shown).size())), c.ok.shown);
    EXPECT_EQ(s.text(c.cancel.x, c.cancel.y, static_cast<int>(std::string(c.cancel.shown).size())),
              c.cancel.shown);
    for (const char* label : c.absent) EXPECT_FALSE(has_text(s, label)) << label;
    EXPECT_EQ(s.text(1, 1, 80), std::string(80, ' ')) << "the top line carries no hints";
  }
}

// F1 is pressed after the form is up, and every row must match the frame from before it.
TEST_F(InstallerForms, F1IsNoKeyOfTheirs) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(run(c.screen, {}));
    // Copied by value, since the next run draws a new last frame.
    const tui::Screen before = term.last_drawn();
    ASSERT_FALSE(run(c.screen, {tui::key(keys::kF1)}));
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(term.last_drawn().row(y), before.row(y)) << "row " << y;
  }
}

TEST_F(InstallerForms, FilesLandInTheInstallationFolderWithDefaultsBuiltOnIt) {
  const struct {
    Screen screen;
    const char* file;
    std::string saved;
  } cases[] = {
      {installer::Edit_QTX, "STORE/QTX.CTL",
       "XXXXX\r\nC:\\STORE\\QTX\\\r\n\r\nC:\\STORE\\DBFILES\\\r\n\r\n\r\nC:\\SBBS\\DATA\\MSGS\\\r\n"},
      {installer::Edit_QTXSEND, "STORE/QTXSEND.CTL",
       "2\r\n57600\r\nATZ\r\n1-800-555-0100\r\n\r\nC:\\STORE\\DBFILES\\\r\n"},
      {installer::Edit_FIDO, "STORE/FIDO.CTL", "\r\n0\r\n0\r\n0\r\n0\r\n\r\n"},
  };
  for (const auto& c : cases) {
    // Set beforehand, so F10 must clear it.
    st.aborted = true;
    // F10 alone saves with no field touched, so the file holds just the defaults.
    ASSERT_TRUE(run(c.screen, {tui::key(keys::kF10)})) << c.file;
    EXPECT_FALSE(st.aborted) << c.file;
    EXPECT_EQ(dir.read(c.file), c.saved) << c.file;
  }
}

TEST_F(InstallerForms, LinesWithoutARowAreWrittenBackAsRead) {
  // Line two of QTX.CTL (D:\Q) and the sixth line of QTXSEND.CTL have no row on the installer's
  // forms, as the absent lists show.
  dir.write("STORE/QTX.CTL", "ABCDE\r\nD:\\Q\r\nMe\r\n\r\nab\r\nMy BBS\r\nC:\\MSGS\r\n");
  dir.write("STORE/QTXSEND.CTL", "1\r\n9600\r\nATZ\r\n555\r\nJOE DOE PW\r\nX:\\NOSLASH\r\n");
  // Tab moves to the initials field, and End puts the cursor after ab before the z is typed.
  std::vector<tui::Event> ev = {tui::key(keys::kTab), tui::key(keys::kEnd)};
  for (tui::Event e : tui::type("z")) ev.push_back(e);
  ev.push_back(tui::key(keys::kF10));
  ASSERT_TRUE(run(installer::Edit_QTX, ev));
  // The initials take a third letter, typed in upper case; Msg Path gets its backslash.
  EXPECT_EQ(dir.read("STORE/QTX.CTL"), "ABCDE\r\nD:\\Q\r\nMe\r\n\r\nabZ\r\nMy BBS\r\nC:\\MSGS\\\r\n");
  ASSERT_TRUE(run(installer::Edit_QTXSEND, {tui::key(keys::kF10)}));
  // QTXSEND.CTL's sixth line keeps no trailing backslash, unlike the Msg Path line of QTX.CTL.
  EXPECT_EQ(dir.read("STORE/QTXSEND.CTL"), "1\r\n9600\r\nATZ\r\n555\r\nJOE DOE PW\r\nX:\\NOSLASH\r\n");
}

// The cases are Continue, Save, Abort, Cancel and Esc, pressed by their Alt letters where the form
// has one.
TEST_F(InstallerForms, TheEndingKeySetsAbortedAndOnlyFinishedSaves) {
  const std::string fido = "C:\\NET\\\r\n2\r\n3\r\n4\r\n5\r\n\r\n";
  const struct {
    const char* what;
    Screen screen;
    int key;
    bool aborted;
  } cases[] = {
      {"QTX.CTL Alt+C is Continue", installer::Edit_QTX, keys::alt_key('C'), false},
      {"QTX.CTL Alt+A is Abort", installer::Edit_QTX, keys::alt_key('A'), true},
      {"QTX.CTL Esc", installer::Edit_QTX, keys::kEsc, true},
      {"QTXSEND.CTL Alt+A is Abort", installer::Edit_QTXSEND, keys::alt_key('A'), true},
      {"FIDO.CTL Alt+S is Save", installer::Edit_FIDO, keys::alt_key('S'), false},
      {"FIDO.CTL Alt+C is Cancel", installer::Edit_FIDO, keys::alt_key('C'), true},
      {"FIDO.CTL Esc", installer::Edit_FIDO, keys::kEsc, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The three files are rewritten in every case, so each comparison starts from known contents.
    dir.write("STORE/QTX.CTL", "ABCDE\r\n\r\n\r\n\r\n\r\n\r\nC:\\M\\\r\n");
    dir.write("STORE/QTXSEND.CTL", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    dir.write("STORE/FIDO.CTL", fido);
    // Set to the opposite of the expected result, so the ending key must set it.
    st.aborted = !c.aborted;
    // Ctrl+Y and a typed 9 change the first field, so a save would alter the file.
    std::vector<tui::Event> ev = {tui::key(keys::kCtrlY)};
    for (tui::Event e : tui::type("9")) ev.push_back(e);
    ev.push_back(tui::key(c.key));
    ASSERT_TRUE(run(c.screen, ev));
    EXPECT_EQ(st.aborted, c.aborted);
    const bool saved = !c.aborted;
    // A file differs from what was written only when the case saves and the screen is the one that
    // writes that file.
    EXPECT_EQ(dir.read("STORE/QTX.CTL") != "ABCDE\r\n\r\n\r\n\r\n\r\n\r\nC:\\M\\\r\n",
              saved && c.screen == installer::Edit_QTX);
    EXPECT_EQ(dir.read("STORE/QTXSEND.CTL") != "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n",
              saved && c.screen == installer::Edit_QTXSEND);
    EXPECT_EQ(dir.read("STORE/FIDO.CTL") != fido, saved && c.screen == installer::Edit_FIDO);
    EXPECT_FALSE(has_text(ui.screen, "Information")) << "the desktop is cleared";
  }
}

}  // namespace
