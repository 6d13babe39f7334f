#include <gtest/gtest.h>

#include <string>

#include "editor/help_entry.hpp"
#include "editor/help_viewer.hpp"
#include "editor_fixture.hpp"
#include "tui/keys.hpp"

namespace {

using edtest::RecordingTerminal;
using tui::key;
namespace keys = tui::keys;

class HelpViewer : public testing::Test {
 protected:
  HelpViewer() : ui(term) {
    // Topic 3 is one word, topic 4 empty; the file ends after topic 5.
    dir.write("korv_ed.hlp",
              "First topic~~Second paragraph.\r\nSecond\r\nLonely\r\n\r\nLast one\r\n\x1a"
              "after the end\r\n");
    st.korvdir = dir.path() + "/";
    st.activevendor = "ABC";
    // Something under the help to come back to.
    ui.screen.fill(1, 1, 80, 25, 176, 0x71);
    ui.screen.write(10, 10, "the form below", 0x1F);
    ui.screen.set_cursor(12, 10);
    ui.screen.set_cursor_shape(tui::CursorShape::Underline);
  }

  testsupport::TempDir dir;
  RecordingTerminal term;
  tui::Ui ui;
  editor::EditorState st;
};

TEST_F(HelpViewer, ShowsTheTopicAndRestoresTheScreen) {
  const tui::Screen before = ui.screen;
  term.add({key(keys::kEsc)});
  editor::ShowHelp(st, ui, 1);
  ASSERT_EQ(term.waited_on.size(), 1u);
  const tui::Screen& help = term.waited_on[0];

  EXPECT_EQ(help.text(2, 1, 13), "ESC-Exit Help");
  EXPECT_EQ(help.at(2, 1).attr, 0x74);
  // The topic number stands left of the vendor, which stays readable.
  EXPECT_EQ(help.text(58, 1, 5), "[001]");
  EXPECT_EQ(help.text(65, 1, 16), "Vendor: ABC     ");
  EXPECT_EQ(help.at(1, 25).ch, 0xC0);  // the window reaches the last row
  EXPECT_NE(help.row(2).find(" Help (Press [ESC] to end help) "), std::string::npos);
  EXPECT_EQ(help.at(1, 2).attr, 0x5F);  // border
  const std::size_t title = help.row(2).find("Help (");
  EXPECT_EQ(help.at(static_cast<int>(title) + 1, 2).attr, 0x5B);
  EXPECT_EQ(help.text(2, 3, 11), "First topic");
  EXPECT_EQ(help.at(2, 3).attr, 0x5E);
  EXPECT_EQ(help.text(2, 4, 5), "     ");  // the "~~" paragraph break
  EXPECT_EQ(help.text(2, 5, 18), "Second paragraph. ");

  EXPECT_EQ(ui.screen, before);  // cells, cursor and its shape
}

TEST_F(HelpViewer, SingleWordTopicAndNumberPadding) {
  EXPECT_EQ(editor::help_display_lines(st.korvdir, 3), (std::vector<std::string>{"Lonely"}));
  term.add({key(keys::kEsc)});
  editor::ShowHelp(st, ui, 3);
  EXPECT_EQ(term.waited_on[0].text(58, 1, 5), "[003]");
}

TEST_F(HelpViewer, EmptyTopicAndTopicsPastTheEnd) {
  EXPECT_TRUE(editor::help_display_lines(st.korvdir, 4).empty());
  for (int n : {6, 7, 500}) {
    const auto lines = editor::help_display_lines(st.korvdir, n);
    ASSERT_EQ(lines.size(), 1u) << n;
    EXPECT_EQ(lines[0], "There is no help text for this topic.");
  }
}

TEST_F(HelpViewer, SingleCatalogueModeShowsNoVendor) {
  st.fullversion = false;
  term.add({key(keys::kEsc)});
  editor::ShowHelp(st, ui, 2);
  EXPECT_EQ(term.waited_on[0].row(1).find("Vendor"), std::string::npos);
  EXPECT_EQ(term.waited_on[0].text(75, 1, 5), "[002]");
}

TEST_F(HelpViewer, ClosingClickIsSwallowedUntilTheButtonIsReleased) {
  const tui::Screen before = ui.screen;
  // The close icon sits in the top border; the release and a later click
  // must not be left for the screen below.
  term.add({tui::click(4, 2), tui::release(4, 2), key('z')});
  editor::ShowHelp(st, ui, 1);
  EXPECT_EQ(term.pending(), 1u);  // only the key after the release is left
  EXPECT_FALSE(term.button_down());
  EXPECT_EQ(ui.screen, before);
}

TEST_F(HelpViewer, MissingHelpFileIsARuntimeError) {
  std::remove((st.korvdir + "korv_ed.hlp").c_str());
  EXPECT_THROW(editor::ShowHelp(st, ui, 1), std::exception);
}

TEST_F(HelpViewer, EntryPointsShowTheirTopicOrNothing) {
  std::string file;
  for (int i = 1; i <= 63; ++i) file += "Topic number " + std::to_string(i) + "\r\n";
  dir.write("korv_ed.hlp", file);

  term.add({key(keys::kEsc)});
  editor::topic_help(st, ui)(16);
  EXPECT_EQ(term.waited_on.back().text(58, 1, 5), "[016]");
  EXPECT_NE(term.waited_on.back().row(3).find("Topic number 16"), std::string::npos);

  term.add({key(keys::kEsc)});
  const tui::PickKeyHook list_hook = editor::list_help_hook(st, ui, 9);
  EXPECT_EQ(list_hook(keys::kF1, 0, 0, 0), tui::HookAnswer::Pass);
  EXPECT_EQ(term.waited_on.back().text(58, 1, 5), "[009]");
  EXPECT_EQ(list_hook(keys::kF2, 0, 0, 0), tui::HookAnswer::Pass);  // not shown: no event read
  EXPECT_EQ(term.waited_on.size(), 2u);
}

}  // namespace
