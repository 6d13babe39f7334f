/*
 * Checks the start-up helpers that need no screen: the mode chosen from argv[0], the data-root
 * path from KORAVEN, and the vendor code taken from the command line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/startup.hpp"

namespace {

TEST(Startup, ModeFromProgramName) {
  struct Case {
    const char* argv0;
    std::optional<bool> full;
  };
  // Only the last path part counts, ignoring case and an optional .exe. korv_ed means full mode,
  // tova_ed means single mode, and anything else gives no mode, including a directory named
  // korv_ed.
  const Case cases[] = {
      {"korv_ed", true},          {"/usr/local/bin/korv_ed", true}, {"C:\\BIN\\KORV_ED.EXE", true},
      {"Korv_Ed.exe", true},      {"./tova_ed", false},             {"TOVA_ED.EXE", false},
      {"KORV_ED2.EXE", std::nullopt}, {"korv", std::nullopt},       {"", std::nullopt},
      {"/bin/korv_ed/other", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(editor::fullversion_for_program(c.argv0), c.full) << c.argv0;
}

TEST(Startup, DataRoot) {
  // A separator is added only when missing, in the style the path already uses. An empty or null
  // value gives an empty root.
  EXPECT_EQ(editor::korvdir_for(true, "D:\\DATA"), "D:\\DATA\\");
  EXPECT_EQ(editor::korvdir_for(true, "D:\\DATA\\"), "D:\\DATA\\");
  EXPECT_EQ(editor::korvdir_for(true, "/srv/koraven"), "/srv/koraven/");
  EXPECT_EQ(editor::korvdir_for(true, ""), "");
  EXPECT_EQ(editor::korvdir_for(true, nullptr), "");
  // The single catalogue never looks at KORAVEN.
  EXPECT_EQ(editor::korvdir_for(false, nullptr), "\\korvprod\\");
  EXPECT_EQ(editor::korvdir_for(false, "D:\\DATA"), "\\korvprod\\");
}

TEST(Startup, CommandLineCode) {
  std::string longest(300, 'A');
  char prog[] = "korv_ed", abc[] = "abc", extra[] = "xyz";
  char* one[] = {prog, abc, extra, nullptr};
  char* none[] = {prog, nullptr};
  char* huge[] = {prog, longest.data(), nullptr};
  // Only argv[1] is used, only in full mode, and it is cut to 255 characters.
  EXPECT_EQ(editor::command_line_code(true, 3, one), "abc");
  EXPECT_EQ(editor::command_line_code(false, 3, one), "");
  EXPECT_EQ(editor::command_line_code(true, 1, none), "");
  EXPECT_EQ(editor::command_line_code(true, 2, huge), std::string(255, 'A'));
}

}  // namespace
