#include <gtest/gtest.h>

#include "platform/text.hpp"

TEST(Upcase, OnlyEnglishLettersChange) {
  EXPECT_EQ(platform::upcase("abc-xyz_09\x84\xe1"), "ABC-XYZ_09\x84\xe1");
  EXPECT_TRUE(platform::equal_nocase("Products", "PRODUCTS"));
  EXPECT_FALSE(platform::equal_nocase("ab", "abc"));
}
