// The screen frame: top and bottom lines, desktop, error box, Wait window,
// title screen, colours; the editor's modes and the installer's.
#include "widgets/screen_frame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

using widgets::Frame;
using widgets::FrameMode;
using widgets::messagerec;

// The fixture gets `ui` and `term` from ScriptedScreen. `ui.screen` is the frame's live screen.
// `term` feeds scripted events and keeps what was drawn and beeped.
struct FrameTest : ::testing::Test, testsupport::ScriptedScreen {
  // The code is lower case on purpose: the top line shows it upper-cased and padded to 8 columns
  // ("ABC     ").
  std::string vendor = "abc";
};

// Attr(fore, back) puts the background in the high nibble and the foreground in the low one:
// Attr(15, 4) = 4 * 16 + 15 = 0x4F, and Attr(0, 7) = 0x70.
TEST_F(FrameTest, AttrPacksForegroundAndBackground) {
  EXPECT_EQ(widgets::Attr(15, 4), 0x4F);
  EXPECT_EQ(widgets::Attr(0, 7), 0x70);
}

// The pair of tildes marks the hot part. "~F1~-Help" shows as " F1-Help ", with F1 (columns 2 and
// 3) in 0x74 and the rest in 0x70. Full mode adds a vendor block: a divider at column 64, the
// label at 65, and the code from 73 to the row's end at 80.
TEST_F(FrameTest, TopHelpDropsTildesAndShowsTheVendorInFullMode) {
  Frame frame(ui, FrameMode::editor_full(vendor));
  frame.TopHelp("~F1~-Help");
  const tui::Screen& s = ui.screen;
  EXPECT_EQ(s.text(1, 1, 9), " F1-Help ");
  EXPECT_EQ(s.at(2, 1).attr, 0x74);
  EXPECT_EQ(s.at(3, 1).attr, 0x74);
  EXPECT_EQ(s.at(4, 1).attr, 0x70);
  EXPECT_EQ(s.at(64, 1).ch, 179);
  EXPECT_EQ(s.at(64, 1).attr, 0x70);
  EXPECT_EQ(s.text(65, 1, 7), "Vendor:");
  EXPECT_EQ(s.at(65, 1).attr, 0x71);
  EXPECT_EQ(s.text(73, 1, 8), "ABC     ");
  EXPECT_EQ(s.at(73, 1).attr, 0x74);
  EXPECT_EQ(s.at(80, 1).attr, 0x70);
}

// Single-catalogue mode starts the help at column 2 with no vendor field. TopNormal puts back its
// default help. The installer's TopNormal leaves all 80 columns blank in 0x70.
TEST_F(FrameTest, SingleCatalogueAndInstallerShowNoVendor) {
  Frame single(ui, FrameMode::editor_single());
  single.TopHelp("~F1~ Help  ~F4~ Copy  ~F5~ Paste");
  EXPECT_EQ(ui.screen.row(1).find("Vendor:"), std::string::npos);
  // 26 characters of help, then the blanks that pad the row.
  EXPECT_EQ(ui.screen.text(2, 1, 28), "F1 Help  F4 Copy  F5 Paste  ");
  single.TopNormal();
  EXPECT_EQ(ui.screen.text(2, 1, 7), "F1-Help");

  Frame installer(ui, FrameMode::installer());
  installer.TopNormal();
  EXPECT_EQ(ui.screen.row(1), std::string(80, ' '));
  EXPECT_EQ(ui.screen.at(40, 1).attr, 0x70);
}

// BottomHelp writes row 25 from column 2, so column 11 is the "A" of the hot "Alt+F4".
// ClearDesktop fills rows 2 to 24 and redraws the top line. It leaves row 25 blank, dropping the
// bottom help.
TEST_F(FrameTest, ClearDesktopAndBottomHelp) {
  Frame frame(ui, FrameMode::editor_full(vendor));
  frame.BottomHelp("~F1~-Help  ~Alt+F4~-Quit");
  EXPECT_EQ(ui.screen.text(2, 25, 17), "F1-Help  Alt+F4-Q");
  EXPECT_EQ(ui.screen.at(11, 25).attr, 0x74);
  frame.ClearDesktop();
  for (int y : {2, 13, 24}) {
    EXPECT_EQ(ui.screen.at(1, y).ch, 176);
    EXPECT_EQ(ui.screen.at(80, y).attr, 0x71);
  }
  EXPECT_EQ(ui.screen.text(2, 1, 7), "F1-Help");
  EXPECT_EQ(ui.screen.text(73, 1, 3), "ABC");
  EXPECT_EQ(ui.screen.row(25), std::string(80, ' '));
}

// ErrorMsg waits for a key ('o' here). `last_drawn` is the screen while the box was up. After the
// call `ui.screen` must equal the snapshot, so everything under the box is restored.
TEST_F(FrameTest, ErrorBoxLayoutBeepAndRestore) {
  Frame frame(ui, FrameMode::editor_full(vendor));
  frame.ClearDesktop();
  tui::Screen before = ui.screen;
  term.add(tui::key('o'));
  frame.ErrorMsg(messagerec::of("Error", {"Something is wrong"}));
  const tui::Screen& s = term.last_drawn();
  // 19 wide inside (" Something is wrong "), 4 rows and the button row.
  // Inner 19 -> box 21 wide from column 30; 5 rows -> rows 11 to 15.
  EXPECT_EQ(s.at(30, 10).ch, 0xDA);
  EXPECT_EQ(s.at(30, 10).attr, 0x4C);
  // The title is centred on the top border: (21 - 7) / 2 = 7, and 30 + 7 = 37.
  EXPECT_EQ(s.text(37, 10, 7), " Error ");
  EXPECT_EQ(s.at(37, 10).attr, 0x4E);
  EXPECT_EQ(s.text(31, 11, 19), std::string(19, ' '));
  EXPECT_EQ(s.text(31, 12, 19), " Something is wrong");
  EXPECT_EQ(s.at(31, 12).attr, 0x4F);
  EXPECT_EQ(s.text(31, 13, 19), std::string(19, ' '));
  // Row 14 is the button row, so only the button's text is looked for, not its column.
  EXPECT_NE(s.row(14).find("  OK  "), std::string::npos);
  EXPECT_EQ(s.row(1), std::string(80, ' '));  // top line cleared while shown
  // Full mode sounds two beeps in this order, as (1200, 200) then (600, 200).
  EXPECT_EQ(term.beeps(), (std::vector<std::pair<int, int>>{{1200, 200}, {600, 200}}));
  EXPECT_EQ(ui.screen, before);
}

// In installer mode, Esc, Enter and Alt+O each end the box. Each one is taken from the script,
// leaving nothing pending. Installer mode does not beep, and its top line stays blank.
TEST_F(FrameTest, ErrorBoxEndsOnEscEnterOrClickAndInstallerDoesNotBeep) {
  Frame frame(ui, FrameMode::installer());
  for (tui::Event e : {tui::key(tui::keys::kEsc), tui::key(tui::keys::kEnter), tui::key(tui::keys::alt_key('O'))}) {
    term.add(e);
    frame.ErrorMsg(messagerec::of("Error!", {}));
    EXPECT_EQ(term.pending(), 0u);
  }
  EXPECT_TRUE(term.beeps().empty());
  EXPECT_EQ(ui.screen.row(1), std::string(80, ' '));
}

// messagerec::of keeps at most 20 lines and cuts each to 80 characters: 25 lines of 90 give max 20
// and a last line of 80.
TEST_F(FrameTest, MessageRecordKeepsTwentyLinesOfEighty) {
  std::vector<std::string> lines(25, std::string(90, 'x'));
  messagerec r = messagerec::of("T", lines);
  EXPECT_EQ(r.max, 20);
  EXPECT_EQ(r.msg[19].size(), 80u);
}

// The snapshot is taken after the cursor is placed, so endsort must bring back the exact screen.
// The second pass shows that the first leaves nothing behind that spoils a repeat.
TEST_F(FrameTest, WaitWindowTwiceLeavesTheScreenAsBefore) {
  Frame frame(ui, FrameMode::editor_full(vendor));
  frame.ClearDesktop();
  frame.BottomHelp("~Esc~ back");
  ui.screen.set_cursor(5, 5);
  tui::Screen before = ui.screen;
  for (int pass = 0; pass < 2; ++pass) {
    frame.startsort();
    EXPECT_EQ(ui.screen.at(15, 6).ch, 0xC9);
    EXPECT_EQ(ui.screen.at(15, 6).attr, 0x1E);
    EXPECT_EQ(ui.screen.text(37, 6, 6), " Wait ");
    EXPECT_EQ(ui.screen.text(23, 8, 24), "Sorting.. Please Wait...");
    EXPECT_EQ(ui.screen.at(23, 8).attr, 0x1F);
    frame.endsort();
    EXPECT_EQ(ui.screen, before);
  }
}

// After the whole screen is wiped, RestoreHelps must give back all of it, desktop included, and
// not only the help lines.
TEST_F(FrameTest, SaveHelpsAndRestoreHelps) {
  Frame frame(ui, FrameMode::editor_single());
  frame.ClearDesktop();
  tui::Screen before = ui.screen;
  frame.SaveHelps();
  ui.screen.clear(0x5E);
  frame.RestoreHelps();
  EXPECT_EQ(ui.screen, before);
}

// The banner ignores a mouse release and ends on a key. Afterwards the top line carries the quit
// hint and the desktop is redrawn, so column 40 of row 10 shows the desktop fill again.
TEST_F(FrameTest, BannerWaitsForAKeyThenShowsTheQuitHint) {
  Frame frame(ui, FrameMode::editor_full(vendor));
  term.add(tui::release(1, 1));  // not a key: still waiting
  term.add(tui::key(' '));
  frame.banner(false, "1.20");
  const tui::Screen& shown = term.last_drawn();
  EXPECT_EQ(shown.text(34, 5, 14), "K O R A V E N ");
  EXPECT_EQ(shown.text(35, 7, 11), "E D I T O R");
  EXPECT_EQ(shown.text(25, 14, 12), "Version 1.20");
  EXPECT_EQ(shown.at(25, 14).attr, 0x40);
  EXPECT_EQ(shown.at(29, 4).ch, 0xD6);  // single horizontal, double vertical
  EXPECT_EQ(shown.at(29, 4).attr, 0x4E);
  EXPECT_EQ(shown.at(21, 3).attr, 0x4F);
  EXPECT_EQ(shown.at(61, 10).attr, 0x08);  // shadow
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(ui.screen.text(2, 1, 17), "F1-Help  ESC-Quit");
  EXPECT_EQ(ui.screen.at(40, 10).ch, 176);

  // A click also ends the banner, and `true` shows the product title in place of the editor's.
  term.add(tui::click(3, 3));
  frame.banner(true, "1.20");
  EXPECT_EQ(term.last_drawn().text(34, 5, 14), "P R O D U C T ");
}

// Three fields are zeroed first, so the test proves that SetColors writes them rather than leaving
// a default. SetColors must also set the global colours.
TEST_F(FrameTest, SetColorsInstallsTheScheme) {
  ui.theme = tui::Theme{};
  ui.theme.button_on = 0;
  ui.theme.field_on = 0;
  ui.theme.menu_off = 0;
  Frame frame(ui, FrameMode::editor_single());
  frame.SetColors();
  const tui::Theme& t = ui.theme;
  const std::vector<std::pair<tui::Attr, int>> expected = {
      {t.button_off, 0x20},   {t.button_off_hot, 0x2E}, {t.button_on, 0x2F},   {t.button_on_hot, 0x2E},
      {t.menu_border, 0x70},  {t.menu_title, 0x70},     {t.menu_icon, 0x70},   {t.menu_hi_hot, 0x24},
      {t.menu_hi_norm, 0x20}, {t.menu_lo_hot, 0x74},    {t.menu_lo_norm, 0x70}, {t.menu_off, 0x78},
      {t.window_border, 0x7F}, {t.window_body, 0x70},   {t.window_icons, 0x72}, {t.window_title, 0x74},
      {t.label_off, 0x1F},    {t.label_off_hot, 0x1B},  {t.label_on, 0x1F},    {t.label_on_hot, 0x16},
      {t.field_off, 0x30},    {t.field_on, 0x4F},       {t.field_mask, 0x4F},  {t.field_inactive, 0x19},
      {t.list_off, 0x30},     {t.list_off_hot, 0x4F},   {t.list_on, 0x4F},     {t.list_on_hot, 0x19},
      {t.radio_off, 0x30},    {t.radio_off_hot, 0x3E},  {t.radio_on, 0x4F},    {t.radio_on_hot, 0x4E},
      {t.prompt_line, 0x70},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i].first, expected[i].second) << i;
  EXPECT_EQ(widgets::IOSCR_COL, 0x1F);
  EXPECT_EQ(widgets::IOTIT_COL, 0x1E);
  EXPECT_EQ(widgets::IOFLD_COL, t.field_off);
  EXPECT_EQ(widgets::IOAFLD_COL, t.field_on);
  EXPECT_EQ(widgets::GRAY_COL, t.field_inactive);
}

}  // namespace
