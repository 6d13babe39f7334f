// TELSHOW on a terminal: the vendor greeting as a caller sees it, and the
// pause code waiting for a key.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/file_set.hpp"
#include "support/programs.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::CellColours;
using testsupport::PtyOptions;
using testsupport::PtySession;

// PC colour numbers as the emulator reports them.
constexpr int kDefault = -1;
constexpr int kBlue = 1;
constexpr int kRed = 4;
constexpr int kBrown = 6;  // shown as yellow together with the bold the viewer sends

// The box stands from column 12 and is 55 columns wide inside.
constexpr int kLeft = 12;
constexpr int kRight = 68;

TEST(TelshowOnTerminal, GreetingShowsItsYellowBoxOnBlueWithTheNameCentred) {
  testsupport::TempDir dir;
  dir.write("vendname.msg", catalogue::greeting_bytes("PRODUCTS"));
  // A caller's terminal reads code page 437; iconv does that decoding in
  // front of the UTF-8 emulator, so the box bytes arrive as box glyphs. The
  // viewer's output passes through a file so that the exit status seen is
  // the viewer's own, not iconv's.
  PtyOptions options;
  options.args = {"-c", "\"$0\" \"$1\" > \"$2\"; shown=$?; iconv -f CP437 -t UTF-8 \"$2\" && exit $shown",
                  testsupport::built_program("telshow"), dir.file("vendname.msg"), dir.file("shown.bin")};
  PtySession s("/bin/sh", options);
  ASSERT_EQ(s.wait_exit(), 0) << s.dump();
  s.wait_quiet();

  // Row 1 is the line end the viewer starts with.
  EXPECT_EQ(s.row_text(1), std::string(80, ' ')) << s.dump();
  const std::string rule = [] {
    std::string r;
    for (int i = 0; i < 55; ++i) r += "─";
    return r;
  }();
  EXPECT_EQ(s.text_at(1, 2, 68), std::string(11, ' ') + "┌" + rule + "┐") << s.dump();
  EXPECT_EQ(s.text_at(1, 3, 68),
            std::string(11, ' ') + "│" + std::string(12, ' ') + "You are currently Shopping at" +
                std::string(14, ' ') + "│")
      << s.dump();
  EXPECT_EQ(s.text_at(1, 4, 68), std::string(11, ' ') + "│" + std::string(23, ' ') + "PRODUCTS" +
                                     std::string(24, ' ') + "│")
      << s.dump();
  EXPECT_EQ(s.text_at(1, 5, 68), std::string(11, ' ') + "└" + rule + "┘") << s.dump();

  for (int y = 2; y <= 5; ++y) {
    EXPECT_EQ(s.colours(kLeft - 1, y).back, kDefault) << "row " << y << " left of the box";
    EXPECT_EQ(s.colours(kRight + 1, y).back, kDefault) << "row " << y << " right of the box";
    EXPECT_EQ(s.colours(kLeft, y), (CellColours{kBrown, kBlue})) << "row " << y << " left edge";
    EXPECT_EQ(s.colours(kRight, y), (CellColours{kBrown, kBlue})) << "row " << y << " right edge";
    for (int x = kLeft; x <= kRight; ++x) EXPECT_EQ(s.colours(x, y).back, kBlue) << x << "," << y;
  }
  EXPECT_EQ(s.colours(25, 3), (CellColours{kBrown, kBlue}));
  EXPECT_EQ(s.colours(36, 4), (CellColours{kDefault, kBlue})) << "the name in bright normal on blue";
  // Bright: the bold comes right before the colours it brightens.
  EXPECT_NE(s.output().find("\x1b[1m\x1b[33m\x1b[44m┌"), std::string::npos);
  EXPECT_NE(s.output().find("\x1b[0m\x1b[1m\x1b[44m" + std::string(23, ' ') + "PRODUCTS"), std::string::npos);
}

TEST(TelshowOnTerminal, PauseCodeWaitsForOneKeyAndErasesItsPrompt) {
  testsupport::TempDir dir;
  dir.write("pause.msg", "before\x01pafter");
  PtyOptions options;
  options.args = {dir.file("pause.msg")};
  PtySession s(testsupport::built_program("telshow"), options);
  ASSERT_TRUE(s.wait_for_text("before[Hit a key] ")) << s.dump();
  EXPECT_EQ(s.colours(8, 2).fore, kRed) << "the prompt is drawn in (bright) red";
  EXPECT_FALSE(s.wait_exit(300)) << "the viewer went on without a key";

  s.type("x");
  ASSERT_EQ(s.wait_exit(), 0) << s.dump();
  s.wait_quiet();
  EXPECT_EQ(s.text_at(1, 2, 20), "beforeafter         ") << s.dump();
}

TEST(TelshowOnTerminal, CallerWhoHangsUpAtThePauseDoesNotHoldTheNode) {
  testsupport::TempDir dir;
  dir.write("pause.msg", "before\x01pafter");
  // Started with hang-ups ignored, as some BBS set-ups pass it on: the end of
  // the wait must come from the dead line itself, not from the signal.
  PtyOptions options;
  options.args = {"-c", "trap '' HUP; exec \"$0\" \"$1\"", testsupport::built_program("telshow"),
                  dir.file("pause.msg")};
  PtySession s("/bin/sh", options);
  ASSERT_TRUE(s.wait_for_text("[Hit a key] ")) << s.dump();
  ASSERT_FALSE(s.wait_exit(300)) << "the viewer went on without a key";
  s.hang_up();
  EXPECT_TRUE(s.wait_exit().has_value()) << "the viewer still waits for a caller who is gone";
}

}  // namespace
