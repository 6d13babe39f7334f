/*
 * Checks how two environment values are read: the Esc delay in milliseconds, and whether colours
 * are turned off.
 */
#include "tui/curses/terminal_settings.hpp"

#include <gtest/gtest.h>

namespace {

TEST(TerminalSettings, EscDelayFromTheEnvironment) {
  struct Case {
    const char* value;
    int ms;
  };
  // Values from 0 to 10000 are taken as given; unset, empty, out-of-range, signed or non-numeric
  // text gives 25.
  for (const Case& c : {Case{nullptr, 25}, Case{"", 25}, Case{"0", 0}, Case{"100", 100}, Case{"10000", 10000},
                        Case{"10001", 25}, Case{"-5", 25}, Case{"50ms", 25}, Case{"abc", 25}}) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    EXPECT_EQ(tui::escape_delay_ms(c.value), c.ms);
  }
}

TEST(TerminalSettings, NoColorCountsWhenSetAndNotEmpty) {
  EXPECT_FALSE(tui::colours_refused(nullptr));
  EXPECT_FALSE(tui::colours_refused(""));
  EXPECT_TRUE(tui::colours_refused("1"));
  EXPECT_TRUE(tui::colours_refused("0"));  // any value, as the convention has it
}

}  // namespace
