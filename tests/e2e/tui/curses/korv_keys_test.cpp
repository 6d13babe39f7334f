// The real terminal backend, driven end to end through the developer tool
// korv_keys in a pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "support/process.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::PtySession;

class KorvKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.wait_for_text("Events:")) << s.dump();
  }
  // The last event the tool read, as it describes it on row 25.
  bool shows_last(const std::string& text) { return s.wait_for_text("Last: " + text); }

  PtySession s{testsupport::built_program("korv_keys")};
};

TEST_F(KorvKeys, DrawsBoxCharactersAsUnicode) {
  EXPECT_EQ(s.cell_char(2, 3), U'╔') << s.dump();
  EXPECT_EQ(s.cell_char(30, 9), U'╝');
  EXPECT_EQ(s.cell_char(4, 5), U'┌');
  EXPECT_EQ(s.cell_char(5, 5), U'─');
  EXPECT_EQ(s.cell_char(18, 5), U'╓');
  EXPECT_EQ(s.cell_char(6, 6), U'♦');  // byte 4, the radio group's diamond
  EXPECT_EQ(s.text_at(8, 6, 4), "░▒▓█");
  // Never the terminal's line-drawing set: some SSH clients garble it.
  EXPECT_EQ(s.output().find("\x1b(0"), std::string::npos);
}

TEST_F(KorvKeys, ShowsTheSixteenColoursWithBrightBackgrounds) {
  for (int c = 0; c < 16; ++c) {
    int x = 34 + 3 * (c % 8);
    SCOPED_TRACE("colour " + std::to_string(c));
    EXPECT_EQ(s.colours(x + 1, 4 + c / 8).back, c) << s.dump();
    EXPECT_EQ(s.colours(x + 1, 8 + c / 8).fore, c);
  }
  // The box: yellow on blue border, white on blue body.
  EXPECT_EQ(s.colours(2, 3), (testsupport::CellColours{14, 1}));
  EXPECT_EQ(s.colours(3, 4), (testsupport::CellColours{15, 1}));
}

TEST_F(KorvKeys, ReadsKeysAsPcCodes) {
  struct Case {
    const char* name;
    std::function<void(PtySession&)> send;
    const char* shown;
  };
  const Case cases[] = {
      {"F1", [](PtySession& p) { p.function_key(1); }, "key 315 F1"},
      {"F5", [](PtySession& p) { p.function_key(5); }, "key 319 F5"},
      {"F10", [](PtySession& p) { p.function_key(10); }, "key 324 F10"},
      {"Alt+F4", [](PtySession& p) { p.function_key(4, testsupport::kAlt); }, "key 363 Alt+F4"},
      {"Alt+S", [](PtySession& p) { p.alt('s'); }, "key 287 Alt+S"},
      {"Alt+D", [](PtySession& p) { p.alt('d'); }, "key 288 Alt+D"},
      {"Shift+Tab", [](PtySession& p) { p.shift_tab(); }, "key 271 Shift+Tab"},
      {"Tab", [](PtySession& p) { p.press(testsupport::Key::Tab); }, "key 9 Tab"},
      {"Enter", [](PtySession& p) { p.press(testsupport::Key::Enter); }, "key 13 Enter"},
      {"Backspace", [](PtySession& p) { p.press(testsupport::Key::Backspace); }, "key 8 Backspace"},
      {"Up", [](PtySession& p) { p.press(testsupport::Key::Up); }, "key 328 Up"},
      {"Down", [](PtySession& p) { p.press(testsupport::Key::Down); }, "key 336 Down"},
      {"Left", [](PtySession& p) { p.press(testsupport::Key::Left); }, "key 331 Left"},
      {"Right", [](PtySession& p) { p.press(testsupport::Key::Right); }, "key 333 Right"},
      {"Home", [](PtySession& p) { p.press(testsupport::Key::Home); }, "key 327 Home"},
      {"End", [](PtySession& p) { p.press(testsupport::Key::End); }, "key 335 End"},
      {"PgUp", [](PtySession& p) { p.press(testsupport::Key::PgUp); }, "key 329 PgUp"},
      {"PgDn", [](PtySession& p) { p.press(testsupport::Key::PgDn); }, "key 337 PgDn"},
      {"Ins", [](PtySession& p) { p.press(testsupport::Key::Ins); }, "key 338 Ins"},
      {"Del", [](PtySession& p) { p.press(testsupport::Key::Del); }, "key 339 Del"},
      {"Ctrl+Y", [](PtySession& p) { p.send("\x19"); }, "key 25 Ctrl+Y"},
      {"letter", [](PtySession& p) { p.type("q"); }, "key 113 'q'"},
      {"e acute", [](PtySession& p) { p.type("é"); }, "key 130"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send(s);
    EXPECT_TRUE(shows_last(c.shown)) << s.dump();
  }
}

TEST_F(KorvKeys, PlacesTheCursorAndSetsItsShape) {
  // The cursor's move and shape follow the text, maybe in a later read:
  // waited for, not looked at once.
  s.type("q");
  ASSERT_TRUE(shows_last("key 113 'q'")) << s.dump();
  EXPECT_TRUE(s.wait_until([&] {
    return s.cursor_x() == 2 + 17 && s.cursor_y() == 25 && s.output().find("\x1b[4 q") != std::string::npos;
  })) << s.dump();  // underline
  s.press(testsupport::Key::Ins);
  ASSERT_TRUE(shows_last("key 338 Ins")) << s.dump();
  EXPECT_TRUE(s.wait_until([&] {
    return s.cursor_x() == 2 + 17 && s.output().find("\x1b[2 q") != std::string::npos;
  })) << s.dump();  // block for inserting
}

// How soon a lone Esc is decided is the key decoder's (its tests feed it
// the time); here only that it arrives, whatever the machine's load.
TEST_F(KorvKeys, EscIsAKeyAndTwiceEnds) {
  s.press(testsupport::Key::Esc);
  EXPECT_TRUE(s.wait_for_text("Last: key 27 Esc")) << s.dump();
  s.press(testsupport::Key::Esc);
  EXPECT_EQ(s.wait_exit(), 0);
}

TEST_F(KorvKeys, AltXEndsAndLeavesTheAlternateScreen) {
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0);
  std::string out = s.output();
  std::size_t entered = out.rfind("\x1b[?1049h");
  ASSERT_NE(entered, std::string::npos);
  EXPECT_NE(out.find("\x1b[?1049l", entered), std::string::npos);
}

TEST_F(KorvKeys, ReportsClicksWithPositionDoubleClicksAndReleases) {
  ASSERT_TRUE(s.mouse_down(10, 5)) << "the program switched no mouse reporting on";
  EXPECT_TRUE(shows_last("click 513 at 10,5")) << s.dump();
  s.mouse_up(10, 5);
  EXPECT_TRUE(shows_last("release at 10,5")) << s.dump();
  s.click(70, 20);
  EXPECT_TRUE(s.wait_for_text("click 513 at 70,20")) << s.dump();
  // Two clicks count as a double click by the time between them, so they go
  // out in one piece (SGR mouse reports): a busy machine cannot part them.
  const std::string press = "\x1b[<0;30;12M", release = "\x1b[<0;30;12m";
  s.send(press + release + press + release);
  EXPECT_TRUE(s.wait_for_text("double click 513 at 30,12")) << s.dump();
}

TEST_F(KorvKeys, DropsUnknownEscapeSequences) {
  s.send("\x1b[99;99~");   // no such key
  s.send("\x1b[1;2;3;4z");
  s.send("\x1b]0;title\x07");
  s.type("k");
  EXPECT_TRUE(shows_last("key 107 'k'")) << s.dump();
  // Nothing of the sequences reached the log as keys.
  EXPECT_FALSE(s.screen_contains("'['")) << s.dump();
  EXPECT_FALSE(s.screen_contains("'9'")) << s.dump();
  EXPECT_FALSE(s.screen_contains("key 27")) << s.dump();
}

TEST_F(KorvKeys, ShowsANoticeWhileTooSmallAndRecovers) {
  s.resize(60, 20);
  EXPECT_TRUE(s.wait_for_text("too small")) << s.dump();
  s.type("z");  // typed at the notice: not meant for the program
  s.resize(80, 25);
  EXPECT_TRUE(s.wait_for_text("Events:")) << s.dump();
  EXPECT_EQ(s.cell_char(2, 3), U'╔');
  EXPECT_FALSE(s.screen_contains("'z'")) << s.dump();
  s.type("w");
  EXPECT_TRUE(shows_last("key 119 'w'")) << s.dump();
}

TEST_F(KorvKeys, HandsTheTerminalToAnExternalProgramAndTakesItBack) {
  s.send("\x0f");  // Ctrl+O
  EXPECT_TRUE(shows_last("key 15 Ctrl+O")) << s.dump();
  std::string out = s.output();
  std::size_t left = out.rfind("\x1b[?1049l");
  std::size_t text = out.find("Outside the screen");
  std::size_t back = out.rfind("\x1b[?1049h");
  ASSERT_NE(text, std::string::npos);
  EXPECT_LT(left, text);
  EXPECT_LT(text, back);
  // The whole card is there again, and keys still arrive.
  EXPECT_EQ(s.cell_char(2, 3), U'╔') << s.dump();
  EXPECT_EQ(s.colours(35, 5).back, 8);
  s.press(testsupport::Key::Up);
  EXPECT_TRUE(shows_last("key 328 Up")) << s.dump();
}

TEST_F(KorvKeys, EndsWhenTheTerminalHangsUp) {
  s.hang_up();
  std::optional<int> code = s.wait_exit();
  ASSERT_TRUE(code.has_value()) << "still running after the hang-up";
  EXPECT_EQ(*code, 129);
}

TEST_F(KorvKeys, EndsOnSigtermAndLeavesTheAlternateScreen) {
  ::kill(s.pid(), SIGTERM);
  EXPECT_EQ(s.wait_exit(), 143);
  EXPECT_NE(s.output().find("\x1b[?1049l"), std::string::npos);
}

}  // namespace

namespace {

using testsupport::PtyOptions;

TEST(KorvKeysRunTimeError, RestoresTheTerminalBeforeTheReport) {
  testsupport::TempDir d;
  d.write("QTX.CTL", "12345\r\n");
  PtyOptions o;
  o.args = {"K:\\qtx.ctl"};
  o.env = {{"KORV_DRIVE_K", d.path()}};
  PtySession s(testsupport::built_program("korv_keys"), o);
  ASSERT_TRUE(s.wait_for_text("Events:")) << s.dump();
  s.send("\x12");  // Ctrl+R
  EXPECT_TRUE(s.wait_for_text("QTX.CTL: 7 bytes")) << s.dump();

  ::unlink(d.file("QTX.CTL").c_str());
  s.send("\x12");
  EXPECT_EQ(s.wait_exit(), 2);
  // The report comes after the terminal left the alternate screen, so it stays readable.
  std::string out = s.output();
  std::size_t left = out.rfind("\x1b[?1049l");
  std::size_t report = out.find("Runtime error 2: No such file or directory (K:\\qtx.ctl)");
  ASSERT_NE(report, std::string::npos) << out;
  EXPECT_LT(left, report);
  EXPECT_TRUE(s.screen_contains("Runtime error 2")) << s.dump();
}

TEST(KorvKeysLocale, WithoutUtf8BoxesUseTheLineDrawingSet) {
  PtyOptions o;
  o.env = {{"LANG", "C"}, {"LC_ALL", "C"}};
  PtySession s(testsupport::built_program("korv_keys"), o);
  ASSERT_TRUE(s.wait_for_text("Events:")) << s.dump();
  // Double lines fall back to the single lines the set has.
  EXPECT_EQ(s.cell_char(2, 3), U'┌') << s.dump();
  EXPECT_EQ(s.cell_char(3, 3), U'─');
  EXPECT_EQ(s.cell_char(6, 6), U'◆');
  EXPECT_NE(s.output().find("\x1b(0"), std::string::npos);
  // No UTF-8 bytes at all.
  for (char c : s.output()) ASSERT_EQ(static_cast<unsigned char>(c) & 0x80, 0);
}

TEST(KorvKeysColours, EightColourTerminalsShowBrightColoursAsTheyCan) {
  PtyOptions o;
  o.env = {{"TERM", "xterm"}};
  PtySession s(testsupport::built_program("korv_keys"), o);
  ASSERT_TRUE(s.wait_for_text("Events:")) << s.dump();
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE("colour " + std::to_string(c));
    int x = 34 + 3 * (c % 8) + 1;
    // Backgrounds lose their brightness; foregrounds are the eight, in bold.
    EXPECT_EQ(s.colours(x, 4 + c / 8).back, c & 7);
    EXPECT_EQ(s.colours(x, 8 + c / 8).fore, c & 7);
  }
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0);
}

TEST(KorvKeysWithoutTerminal, RefusesClearlyInsteadOfHanging) {
  testsupport::ProcessOptions options;
  options.input = "abc";
  options.timeout_ms = 5000;
  testsupport::ProcessResult r = testsupport::run_process(testsupport::built_program("korv_keys"), options);
  EXPECT_FALSE(r.timed_out);
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.err.find("Not a terminal (standard input)"), std::string::npos) << r.err;
  // Nothing of a screen went to the output.
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

}  // namespace
