#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_file.hpp"

namespace {

// The shipped help file must have a real text behind every topic an entry
// point can open, and the general topics 27 to 35 too.
TEST(HelpFile, HoldsSixtyThreeTopics) {
  const auto lines = platform::read_text_lines(KORV_SOURCE_DIR "/data/korv_ed.hlp", 100000);
  ASSERT_EQ(lines.size(), 63u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_GE(lines[i].size(), 40u) << "topic " << i + 1;
    for (char c : lines[i]) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 32 && byte < 127) << "topic " << i + 1;
    }
  }
  EXPECT_NE(lines[35].find("SELECT A VENDOR"), std::string::npos);
  EXPECT_NE(lines[54].find("-1"), std::string::npos);  // Max per order: -1 is no limit
}

}  // namespace
