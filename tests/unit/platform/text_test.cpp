// The text helpers everyone shares.
#include "platform/text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Upcase, OnlyEnglishLettersChange) {
  EXPECT_EQ(platform::upcase("abc-xyz_09\x84\xe1"), "ABC-XYZ_09\x84\xe1");
  EXPECT_EQ(platform::upcase('q'), 'Q');
  EXPECT_EQ(platform::upcase('{'), '{');
  EXPECT_EQ(platform::upcase('`'), '`');
  EXPECT_TRUE(platform::equal_nocase("Products", "PRODUCTS"));
  EXPECT_FALSE(platform::equal_nocase("ab", "abc"));
  EXPECT_FALSE(platform::equal_nocase("\x84", "\x8e"));  // a-umlaut is not A-umlaut here
}

TEST(Cut, KeepsAtMostTheLimit) {
  EXPECT_EQ(platform::cut(std::string(300, 'x')).size(), platform::kMaxText);
  EXPECT_EQ(platform::cut("abcdef", 3), "abc");
  EXPECT_EQ(platform::cut("ab", 3), "ab");
  EXPECT_EQ(platform::cut("", 0), "");
}

TEST(TrimBlanks, RemovesOnlyBlanksAtTheEnds) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"  both  ", "both"}, {"none", "none"}, {"   ", ""}, {"", ""},
      {" in side ", "in side"}, {"\ttab\t", "\ttab\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::trim_blanks(c.in), c.out) << c.in;
}

}  // namespace
