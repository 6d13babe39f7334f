// The PC key codes every part of the program reads.
#include "tui/keys.hpp"

#include <gtest/gtest.h>

namespace {

namespace keys = tui::keys;

TEST(Keys, NumberedAsOnThePc) {
  struct Case {
    const char* name;
    int code;
    int pc;
  };
  const Case cases[] = {
      {"Backspace", keys::kBackspace, 8}, {"Tab", keys::kTab, 9},          {"Enter", keys::kEnter, 13},
      {"Ctrl+Y", keys::kCtrlY, 25},       {"Esc", keys::kEsc, 27},          {"Shift+Tab", keys::kShiftTab, 271},
      {"F1", keys::kF1, 315},             {"F10", keys::kF10, 324},         {"Home", keys::kHome, 327},
      {"Up", keys::kUp, 328},             {"PgUp", keys::kPgUp, 329},       {"Left", keys::kLeft, 331},
      {"Right", keys::kRight, 333},       {"End", keys::kEnd, 335},         {"Down", keys::kDown, 336},
      {"PgDn", keys::kPgDn, 337},         {"Ins", keys::kIns, 338},         {"Del", keys::kDel, 339},
      {"Alt+F4", keys::kAltF4, 363},      {"left click", keys::kLeftClick, 513},
      {"F11", keys::function_key(11), 389}, {"F12", keys::function_key(12), 390},
  };
  // Each named constant must equal the code a PC keyboard reports.
  for (const Case& c : cases) EXPECT_EQ(c.code, c.pc) << c.name;
  // F1 to F10 are 314 + n, so F10 is 324; F11 and F12 lie outside that run, at 389 and 390.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(keys::function_key(n), 314 + n);
}

TEST(Keys, AltLettersAreTheirScanCodes) {
  struct Case {
    char letter;
    int code;
  };
  const Case cases[] = {
      {'Q', 256 + 16}, {'P', 256 + 25}, {'A', 256 + 30}, {'S', 256 + 31}, {'D', 256 + 32},
      {'L', 256 + 38}, {'Z', 256 + 44}, {'X', 256 + 45}, {'C', 256 + 46}, {'M', 256 + 50},
      {'s', 256 + 31}, {'1', 256 + 120}, {'9', 256 + 128}, {'0', 256 + 129}, {'-', 0}, {' ', 0},
  };
  // Alt codes are 256 plus the key's scan code; lower case gives the same code as upper case, and
  // characters other than letters and digits give 0.
  for (const Case& c : cases) EXPECT_EQ(keys::alt_key(c.letter), c.code) << c.letter;
}

TEST(Keys, AltCodesGiveTheirLetterBack) {
  // Letters and digits round-trip, with alt_key_letter giving back the upper-case letter.
  for (char c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(keys::alt_key_letter(keys::alt_key(c)), c);
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(keys::alt_key_letter(keys::alt_key(c)), c);
  // Codes that are not Alt codes, such as F1 or a plain 'a', give 0.
  EXPECT_EQ(keys::alt_key_letter(keys::kF1), 0);
  EXPECT_EQ(keys::alt_key_letter('a'), 0);
}

}  // namespace
