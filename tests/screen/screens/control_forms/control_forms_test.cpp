// The editor's three control-file forms against a scripted terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "screens/control_forms/control_forms.hpp"
#include "support/screen_run.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using screens::ControlFormHost;
using testsupport::TempDir;

using testsupport::prompt_of;

class ControlForms : public ::testing::Test {
 protected:
  // Members are built in declaration order (dir, term, ui, host), so the folder path exists and ui
  // already wraps term when host takes them; reordering the fields would hand host an unbuilt
  // object. The three empty hooks are replaced below.
  ControlForms() : ui(term), host{ui, dir.path() + "/", {}, {}, {}} {
    // Topics are kept in the order F1 was pressed, so a test can compare the whole sequence.
    host.help = [this](int topic) { topics.push_back(topic); };
    // Counts each call and blanks all 80 columns of row 25 in the line colour, so a form's prompt
    // has to be redrawn after the clear to show.
    host.clear_bottom = [this] {
      ++bottom_clears;
      ui.screen.fill(1, 25, 80, 25, ' ', 0x70);
    };
    host.clear_desktop = [this] { ++desktop_clears; };
  }

  // Runs a form on the events; when the script runs dry the form is left
  // where it stood, and the last screen drawn shows it.
  bool run(void (*screen)(ControlFormHost&), const std::vector<tui::Event>& events) {
    // Events are appended to the terminal, but an earlier run that ran dry consumed its script, so
    // each run starts the form afresh.
    term.add(events);
    // False means the script ran out while the form was still waiting; the last drawn screen then
    // shows the form as it stood.
    return testsupport::runs_to_end([&] { screen(host); });
  }

  TempDir dir;
  tui::ScriptTerminal term;
  tui::Ui ui;
  ControlFormHost host;
  std::vector<int> topics;
  int bottom_clears = 0, desktop_clears = 0;
};

// The expected new QTX.CTL: seven CRLF lines, two of them folders under the fixture root, which
// already end in '/'.
const std::string kQtxDefaults(const std::string& root) {
  return "XXXXX\r\n" + root + "QTX/\r\n\r\n" + root + "DBFILES/\r\n\r\n\r\nC:\\SBBS\\DATA\\MSGS\r\n";
}
const std::string kQtxSendDefaults =
    "2\r\n57600\r\nATZ\r\n1-800-555-0100\r\n\r\nC:\\KORAVEN\\DBFILES\\\r\n";
// A new FIDO.CTL is six empty lines.
const std::string kFidoDefaults = "\r\n\r\n\r\n\r\n\r\n\r\n";

TEST_F(ControlForms, QtxFormLayout) {
  // An empty script leaves the form waiting at once, so this shows the first drawing.
  ASSERT_FALSE(run(screens::Edit_QTX, {}));
  const tui::Screen& s = term.last_drawn();
  EXPECT_EQ(bottom_clears, 1);
  // A double border from (2, 4) to (78, 20), white on blue, title centred.
  EXPECT_EQ(s.at(2, 4).ch, 0xC9);
  EXPECT_EQ(s.at(78, 20).ch, 0xBC);
  EXPECT_EQ(s.at(2, 4).attr, 0x1F);
  const std::string title = " QTX.CTL Information ";
  const std::size_t found = s.row(4).find(title);
  ASSERT_NE(found, std::string::npos);
  const int tx = static_cast<int>(found);
  EXPECT_EQ(s.at(tx + 1, 4).attr, 0x1E);
  // Centred to within one column: (2 + 78 - 21 + 1) / 2 = 30, the column where the title should
  // start.
  EXPECT_LE(std::abs((tx + 1) - (2 + 78 - static_cast<int>(title.size()) + 1) / 2), 1);
  // Labels right-aligned one blank before their fields; values from the new file.
  EXPECT_EQ(s.text(4, 6, 12), "Merchant ID ");
  EXPECT_EQ(s.text(16, 6, 5), "XXXXX");
  EXPECT_EQ(s.text(25, 6, 17), "Sysop's Initials ");
  EXPECT_EQ(s.text(9, 10, 7), "Pay To ");
  EXPECT_EQ(s.text(16, 16, 17), "C:\\SBBS\\DATA\\MSGS");
  EXPECT_EQ(s.text(26, 18, 10), "  Save    ");
  EXPECT_EQ(s.text(46, 18, 8), " Cancel ");
  // The first field has the focus, its prompt on row 25.
  EXPECT_EQ(s.at(16, 6).attr, 0x4F);
  EXPECT_EQ(prompt_of(s), "Enter the SYSOP'S or default merchant ID");
}

// Where a field stands, what it prompts and the help topic F1 hands on.
struct Stop {
  int x, y;
  const char* prompt;
  int topic;
};
struct FocusCase {
  const char* name;
  void (*screen)(ControlFormHost&);
  std::vector<Stop> fields;  // in focus order
  // Pressing Tab once per field moves the focus past the last field onto this button.
  Stop save;                 // the Save button (no prompt)
};

// For field k the form runs with k Tabs and then F1, so each stop is reached from a fresh start
// rather than from the previous run.
TEST_F(ControlForms, TabVisitsTheFieldsInOrderWithTheirPromptsAndHelpTopics) {
  const FocusCase cases[] = {
      {"QTX",
       screens::Edit_QTX,
       {{16, 6, "Enter the SYSOP'S or default merchant ID", 40},
        {42, 6, "Enter the SYSOP's initials, no periods or punctuation", 41},
        {16, 8, "Enter the path to the *.MSG QTX files", 42},
        {16, 10, "Enter the SYSOP's or default \"Pay to the order of\" name", 43},
        {16, 12, "Enter the name of your BBS", 43},
        {16, 14, "Enter the path to the *.DBF files", 44},
        {16, 16, "Enter the path to Synchronet's telegram and msg directory", 45}},
       {26, 18, "", 46}},
      {"QTXSEND",
       screens::Edit_QTXSEND,
       {{27, 6, "Enter the com port used for sending QTX transactions", 47},
        {44, 6, "Enter the baud rate for your modem", 48},
        {27, 8, "Enter the modem init string (usually ATZ)", 49},
        {27, 10, "Enter the RUR phone number for uploads", 50},
        {27, 12, "Enter the login string (firstname lastname password)", 51},
        {27, 14, "Enter the path the DBF files (should match QTX.CTL)", 52}},
       {26, 16, "", 53}},
      {"FIDO",
       screens::Edit_FIDO,
       {{27, 6, "Enter path to your fido netmail *.msg messages", 56},
        {27, 8, "Enter the path and name of your netmail semaphore file", 56},
        {27, 10, "Enter your zone number", 57},
        {37, 10, "Enter your net number", 57},
        {48, 10, "Enter your node number", 57},
        {60, 10, "Enter your point number or zero if none", 57}},
       {26, 12, "", 58}},
  };
  for (const FocusCase& c : cases) {
    for (std::size_t k = 0; k < c.fields.size(); ++k) {
      std::vector<tui::Event> ev(k, tui::key(keys::kTab));
      ev.push_back(tui::key(keys::kF1));
      topics.clear();
      ASSERT_FALSE(run(c.screen, ev));
      const Stop& f = c.fields[k];
      EXPECT_EQ(prompt_of(term.last_drawn()), f.prompt) << c.name << " field " << k;
      EXPECT_EQ(term.last_drawn().at(f.x, f.y).attr, 0x4F) << c.name << " field " << k;
      EXPECT_EQ(topics, std::vector<int>{f.topic}) << c.name << " field " << k;
    }
    std::vector<tui::Event> ev(c.fields.size(), tui::key(keys::kTab));
    ev.push_back(tui::key(keys::kF1));
    topics.clear();
    ASSERT_FALSE(run(c.screen, ev));
    // Only the button's label is checked here; the focus on it shows in the topic F1 hands on.
    EXPECT_EQ(term.last_drawn().text(c.save.x, c.save.y, 10), "  Save    ") << c.name;
    EXPECT_EQ(topics, std::vector<int>{c.save.topic}) << c.name << " buttons";
  }
}

TEST_F(ControlForms, F1HandsTheFocusedItemsHelpTopicToTheHook) {
  // Pay To and BBS Name share topic 43; the Save button has 46.
  std::vector<tui::Event> ev = {tui::key(keys::kF1)};
  for (int i = 0; i < 3; ++i) ev.push_back(tui::key(keys::kTab));
  ev.push_back(tui::key(keys::kF1));  // Pay To
  ev.push_back(tui::key(keys::kDown));
  ev.push_back(tui::key(keys::kF1));  // BBS Name
  ev.push_back(tui::key(keys::kDown));
  ev.push_back(tui::key(keys::kDown));
  ev.push_back(tui::key(keys::kDown));
  ev.push_back(tui::key(keys::kF1));  // Save
  ASSERT_FALSE(run(screens::Edit_QTX, ev));
  EXPECT_EQ(topics, (std::vector<int>{40, 43, 43, 46}));
}

TEST_F(ControlForms, MissingFilesAreCreatedWithDefaultsAndCancelKeepsThem) {
  struct Case {
    void (*screen)(ControlFormHost&);
    std::string file, bytes;
  };
  const std::string root = dir.path() + "/";
  const Case cases[] = {{screens::Edit_QTX, "QTX.CTL", kQtxDefaults(root)},
                        {screens::Edit_QTXSEND, "QTXSEND.CTL", kQtxSendDefaults},
                        {screens::Edit_FIDO, "FIDO.CTL", kFidoDefaults}};
  for (const Case& c : cases) {
    // The typed "zz" must not reach the file: cancelling by either key leaves the defaults the
    // form wrote on opening.
    for (int cancel : {keys::kEsc, keys::alt_key('C')}) {
      std::vector<tui::Event> ev = tui::type("zz");
      ev.push_back(tui::key(cancel));
      ASSERT_TRUE(run(c.screen, ev));
      EXPECT_EQ(dir.read(c.file), c.bytes) << c.file;
    }
  }
  // Three forms, each left twice, so each exit clears the desktop once.
  EXPECT_EQ(desktop_clears, 6);
}

TEST_F(ControlForms, SaveNormalisesThePathsAndForcesUpperCase) {
  // The fourth line, empty here, is the DBF path.
  dir.write("QTX.CTL", "ABCDE\r\nC:\\QTX\r\nMe\r\n\r\nab\r\nMy BBS\r\nC:\\SBBS\\DATA\\MSGS\r\n");
  // The Alt-S pass starts from the file the F10 pass saved, so the single expected result also
  // shows that saving again changes nothing.
  for (int save : {keys::kF10, keys::alt_key('S')}) {
    std::vector<tui::Event> ev;
    for (int i = 0; i < 5; ++i) ev.push_back(tui::key(keys::kDown));  // DBF Path
    ev.push_back(tui::key(keys::kCtrlY));
    ev.push_back(tui::key(keys::kDown));  // Msg Path
    ev.push_back(tui::key(keys::kCtrlY));
    for (tui::Event e : tui::type("c:\\sbbs\\msgs")) ev.push_back(e);
    ev.push_back(tui::key(save));
    ASSERT_TRUE(run(screens::Edit_QTX, ev));
    // C:\QTX gains a trailing backslash, the empty DBF path becomes a lone backslash, and the
    // typed path is upper-cased and given a backslash; "Me" and "ab" stay as they were.
    EXPECT_EQ(dir.read("QTX.CTL"),
              "ABCDE\r\nC:\\QTX\\\r\nMe\r\n\\\r\nab\r\nMy BBS\r\nC:\\SBBS\\MSGS\\\r\n");
  }
}

TEST_F(ControlForms, SavingUntouchedDefaultsGivesTheMessageDirectoryItsBackslash) {
  ASSERT_TRUE(run(screens::Edit_QTX, {tui::key(keys::kF10)}));
  const std::string root = dir.path() + "/";
  // Only the message directory changes; the two root folders already end in '/' and are written
  // unchanged.
  EXPECT_EQ(dir.read("QTX.CTL"),
            "XXXXX\r\n" + root + "QTX/\r\n\r\n" + root + "DBFILES/\r\n\r\n\r\nC:\\SBBS\\DATA\\MSGS\\\r\n");
}

TEST_F(ControlForms, FidoNumbersSaveInDecimalAndAnEmptyZoneAsZero) {
  // The file has five lines, so the sixth line, the semaphore, starts empty.
  dir.write("FIDO.CTL", "C:\\FD\\NETMAIL\r\n1\r\n275\r\n12\r\n0\r\n");  // no semaphore line
  // From the netmail path, two Downs pass the semaphore field to Zone.
  std::vector<tui::Event> ev = {tui::key(keys::kDown), tui::key(keys::kDown)};  // Zone
  ev.push_back(tui::key(keys::kCtrlY));
  ev.push_back(tui::key(keys::kDown));  // Net
  ev.push_back(tui::key(keys::kCtrlY));
  // A lone '-' in Net is written as 0, as is the cleared Zone.
  ev.push_back(tui::key('-'));
  ev.push_back(tui::key(keys::kDown));  // Node
  ev.push_back(tui::key(keys::kEnd));
  // End then '4' turns node 12 into 124, and the missing semaphore line is written as an empty
  // sixth line.
  ev.push_back(tui::key('4'));
  ev.push_back(tui::key(keys::kF10));
  ASSERT_TRUE(run(screens::Edit_FIDO, ev));
  EXPECT_EQ(dir.read("FIDO.CTL"), "C:\\FD\\NETMAIL\r\n0\r\n0\r\n124\r\n0\r\n\r\n");
}

TEST_F(ControlForms, FidoFieldsKeepTheCaseTyped) {
  // The typed text goes into the first field, the netmail path, and is written without
  // upper-casing or an added backslash; the empty number fields are written as 0.
  std::vector<tui::Event> ev = tui::type("c:\\fd\\mail");
  ev.push_back(tui::key(keys::kF10));
  ASSERT_TRUE(run(screens::Edit_FIDO, ev));
  EXPECT_EQ(dir.read("FIDO.CTL"), "c:\\fd\\mail\r\n0\r\n0\r\n0\r\n0\r\n\r\n");
}

}  // namespace
