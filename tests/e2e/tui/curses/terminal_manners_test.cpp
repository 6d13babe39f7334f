// How the programs treat the terminal they are given: the cursor under tmux
// and GNU screen, Ctrl+L after something else wrote over the screen, no
// colours when asked for none, and terminals that cannot run a screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::CellLook;
using testsupport::PtyOptions;
using testsupport::PtySession;

PtyOptions with_env(std::vector<testsupport::EnvChange> env) {
  PtyOptions o;
  o.env = std::move(env);
  return o;
}

// The cursor was shown (normal visibility) after it was last hidden.
bool cursor_shown_last(const std::string& out) {
  const std::size_t shown = out.rfind("\x1b[?25h");
  const std::size_t hidden = out.rfind("\x1b[?25l");
  return shown != std::string::npos && (hidden == std::string::npos || shown > hidden);
}

// A select-graphic-rendition sequence (ESC [ ... m) that sets a colour: a
// foreground or background of the eight, the bright eight or 256 / RGB.
bool sets_a_colour(std::string_view out) {
  for (std::size_t at = out.find("\x1b["); at != std::string_view::npos; at = out.find("\x1b[", at + 1)) {
    const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end == std::string_view::npos || out[end] != 'm') continue;
    std::string_view params = out.substr(at + 2, end - at - 2);
    while (!params.empty()) {
      const std::size_t semi = params.find(';');
      const std::string_view p = params.substr(0, semi);
      int code = 0;
      for (char c : p) code = code * 10 + (c - '0');
      if (!p.empty() && ((code >= 30 && code <= 38) || (code >= 40 && code <= 48) || (code >= 90 && code <= 97) ||
                         (code >= 100 && code <= 107)))
        return true;
      params = semi == std::string_view::npos ? std::string_view() : params.substr(semi + 1);
    }
  }
  return false;
}

TEST(TerminalManners, ColourSequencesAreToldFromTheOthers) {
  for (const char* colour : {"\x1b[31m", "\x1b[1;44m", "\x1b[38;5;12m", "\x1b[0;97m", "x\x1b[0m\x1b[48;2;1;2;3m"})
    EXPECT_TRUE(sets_a_colour(colour)) << colour + 1;
  for (const char* plain : {"\x1b[0m", "\x1b[1;4;7m", "\x1b[39;49m", "\x1b[31", "\x1b[?25l", "\x1b[2J31m"})
    EXPECT_FALSE(sets_a_colour(plain)) << plain + 1;
}

TEST(TerminalManners, CursorIsShownUnderTmuxAndScreenWithTheirOwnShapeCapability) {
  struct Case {
    const char* term;
    bool has_shape;  // the terminfo entry has Ss, the cursor shape
  };
  for (const Case& c : {Case{"tmux-256color", true}, Case{"screen", false}, Case{"xterm-256color", true}}) {
    SCOPED_TRACE(c.term);
    PtySession s(testsupport::built_program("korv_keys"), with_env({{"TERM", c.term}}));
    ASSERT_TRUE(s.wait_for_text("Events:")) << s.dump();
    s.type("q");
    ASSERT_TRUE(s.wait_for_text("Last: key 113 'q'")) << s.dump();
    // The cursor is placed after the text it follows, maybe in a later read.
    EXPECT_TRUE(s.wait_until([&] {
      return cursor_shown_last(s.output()) && s.cursor_x() == 2 + 17 && s.cursor_y() == 25;
    })) << s.dump() << s.output();
    // Never the "very visible" mode, which these terminals take as a blink
    // setting and not as showing a hidden cursor.
    EXPECT_EQ(s.output().find("\x1b[34l"), std::string::npos);
    EXPECT_EQ(s.output().find("\x1b[?12;25h"), std::string::npos);
    EXPECT_EQ(s.output().find("\x1b[4 q") != std::string::npos, c.has_shape);
    s.alt('x');
    EXPECT_EQ(s.wait_exit(), 0);
  }
}

TEST(TerminalManners, CtrlLRepaintsTheWholeScreenAfterForeignOutput) {
  PtySession s(testsupport::built_program("korv_keys"));
  ASSERT_TRUE(s.wait_for_text("Events:")) << s.dump();
  const std::string row3 = s.row_text(3);
  // A broadcast message written straight to the terminal.
  s.show_foreign_output("\x1b[2J\x1b[3;1HMessage from root: the system goes down at noon");
  ASSERT_FALSE(s.screen_contains("Events:"));
  s.send("\x0c");
  ASSERT_TRUE(s.wait_until([&] { return s.screen_contains("Events:") && !s.screen_contains("Message from"); }))
      << s.dump();
  EXPECT_EQ(s.row_text(3), row3);
  // The key is the terminal's, not the program's.
  s.type("q");
  ASSERT_TRUE(s.wait_for_text("Last: key 113 'q'")) << s.dump();
  EXPECT_FALSE(s.screen_contains("Ctrl+L"));
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0);
}

TEST(TerminalManners, NoColorDrawsInReverseBoldAndUnderline) {
  PtySession s(testsupport::built_program("korv_keys"), with_env({{"NO_COLOR", "1"}}));
  ASSERT_TRUE(s.wait_for_text("Events:")) << s.dump();
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x)
      ASSERT_EQ(s.colours(x, y), (testsupport::CellColours{-1, -1})) << x << "," << y << "\n" << s.dump();
  // No colour sequence at all.
  EXPECT_FALSE(sets_a_colour(s.output()));
  // The background swatches: black plain, grey reverse; foregrounds: white bold, blue underlined.
  EXPECT_EQ(s.look(35, 4), (CellLook{false, true, false}));   // white on black
  EXPECT_EQ(s.look(35 + 21, 4), (CellLook{true, false, false}));  // black on grey
  EXPECT_EQ(s.look(35 + 3, 8), (CellLook{false, false, true}));   // blue on black
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0);
}

TEST(TerminalManners, AnEmptyNoColorKeepsTheColours) {
  PtySession s(testsupport::built_program("korv_keys"), with_env({{"NO_COLOR", ""}}));
  ASSERT_TRUE(s.wait_for_text("Events:")) << s.dump();
  EXPECT_EQ(s.colours(2, 3), (testsupport::CellColours{14, 1}));
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0);
}

TEST(TerminalManners, TerminalsThatCannotRunAScreenAreRefused) {
  struct Case {
    std::optional<std::string> term;
    const char* says;
  };
  const Case cases[] = {
      {"dumb", "korv_keys: the terminal type \"dumb\" (TERM) cannot place the cursor"},
      {"no-such-terminal", "korv_keys: unknown terminal type \"no-such-terminal\" (TERM)"},
      {std::nullopt, "korv_keys: TERM is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term.value_or("(unset)"));
    PtySession s(testsupport::built_program("korv_keys"), with_env({{"TERM", c.term}}));
    EXPECT_EQ(s.wait_exit(), 1);
    s.pump(0);
    EXPECT_NE(s.output().find(c.says), std::string::npos) << s.output();
    EXPECT_EQ(s.output().find("\x1b[?1049h"), std::string::npos);  // the screen was never taken
  }
}

}  // namespace
