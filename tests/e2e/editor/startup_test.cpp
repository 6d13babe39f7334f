// The editor's start-up failures, as a sysop meets them in a shell: the box
// on the screen, then, with the terminal restored, one line on standard
// error naming the path tried and the variable to set.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.hpp"
#include "support/programs.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::CellLook;
using testsupport::Key;
using testsupport::PtyOptions;
using testsupport::PtySession;

// What the program wrote after it left the alternate screen.
std::string after_screen(const PtySession& s) {
  const std::size_t left = s.output().rfind("\x1b[?1049l");
  return left == std::string::npos ? std::string() : s.output().substr(left);
}

TEST(EditorStartupE2E, FailuresLeaveALineSayingWhatToSet) {
  testsupport::TempDir root;
  struct Case {
    const char* what;
    const char* program;
    std::vector<testsupport::EnvChange> env;
    const char* box;
    int status;
    std::string line;
  };
  const Case cases[] = {
      {"no KORAVEN", "korv_ed", {{"KORAVEN", std::nullopt}}, "is not set.", 1,
       "korv_ed: KORAVEN is not set; set it to the data root"},
      {"KORAVEN without the help file", "korv_ed", {{"KORAVEN", root.path()}}, "Can't find the help file!", 0,
       "korv_ed: cannot find the help file " + root.path() + "/korv_ed.hlp; set KORAVEN to the data root"},
      {"KORAVEN on an unmapped drive", "korv_ed", {{"KORAVEN", "Q:\\STORE"}, {"KORV_DRIVE_Q", std::nullopt}},
       "Can't find the help file!", 0, "and KORV_DRIVE_Q to the directory that drive Q: stands for"},
      {"single catalogue, drive C: not mapped", "tova_ed", {{"KORV_DRIVE_C", std::nullopt}},
       "Can't find the help file!", 0,
       "tova_ed: cannot find the help file /korvprod/korv_ed.hlp; set KORV_DRIVE_C to the directory that drive C: "
       "stands for"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtyOptions o;
    o.env = c.env;
    PtySession s(testsupport::built_program(c.program), o);
    ASSERT_TRUE(s.wait_for_text(c.box)) << s.dump();
    s.press(Key::Enter);
    EXPECT_EQ(s.wait_exit(), c.status);
    s.pump(0);
    EXPECT_NE(after_screen(s).find(c.line), std::string::npos) << after_screen(s);
  }
}

// Without colours, a form still shows which field has the focus, which are
// the other fields and which are the buttons.
TEST(EditorStartupE2E, NoColorFormsKeepFocusFieldsAndButtonsApart) {
  testsupport::TempDir root;
  root.write("korv_ed.hlp", platform::read_file(testsupport::source_file("data/korv_ed.hlp")));
  PtyOptions o;
  o.env = {{"KORAVEN", root.path()}, {"NO_COLOR", "1"}};
  PtySession s(testsupport::built_program("korv_ed"), o);
  ASSERT_TRUE(s.wait_for_text("E D I T O R")) << s.dump();
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_for_text("There are no vendors defined!")) << s.dump();
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains("no vendors defined"); })) << s.dump();
  s.alt('v');
  ASSERT_TRUE(s.wait_for_text("New Vendor")) << s.dump();
  s.type("n");
  ASSERT_TRUE(s.wait_for_text(" Create New Vendor ")) << s.dump();

  // The emulator's cursor wanders while a screen is drawn, so each step
  // waits for the finished state: the cursor in a field with the focused look.
  const CellLook focused_look{false, true, true}, field_look{true, false, false};
  auto cursor_look = [&] { return s.look(s.cursor_x(), s.cursor_y()); };
  ASSERT_TRUE(s.wait_until([&] { return s.cursor_y() == 8 && cursor_look() == focused_look; })) << s.dump();
  const int fx = s.cursor_x(), fy = s.cursor_y();
  s.press(Key::Tab);
  EXPECT_TRUE(s.wait_until([&] {
    return (s.cursor_x() != fx || s.cursor_y() != fy) && cursor_look() == focused_look &&
           s.look(fx, fy) == field_look;
  })) << s.dump();
  int bx = 0, by = 0;
  for (int y = 1; y <= 25 && bx == 0; ++y)
    for (int x = 1; x <= 75 && bx == 0; ++x)
      if (s.text_at(x, y, 6) == "Cancel") bx = x + 1, by = y;  // 'a', not the hot letter
  ASSERT_NE(bx, 0) << s.dump();
  EXPECT_EQ(s.look(bx, by), (CellLook{false, false, true}));
  EXPECT_EQ(s.colours(fx, fy), (testsupport::CellColours{-1, -1}));
  s.press(Key::Esc);
  ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains(" Create New Vendor "); })) << s.dump();
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0);
}

}  // namespace
