// The text helpers everyone shares.
#include "platform/text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

// Eight at once as one at a time: every byte value in every place of the
// word, beside neighbours that carry into it if anything does.
TEST(Upcase, AWordAsEachOfItsBytes) {
  for (unsigned value = 0; value < 256; ++value)
    for (unsigned place = 0; place < 8; ++place) {
      unsigned char bytes[8];
      for (unsigned k = 0; k < 8; ++k) bytes[k] = static_cast<unsigned char>(k == place ? value : 0xFF - value + k);
      std::uint64_t word;
      std::memcpy(&word, bytes, 8);
      word = platform::upcase_word(word);
      unsigned char got[8];
      std::memcpy(got, &word, 8);
      for (unsigned k = 0; k < 8; ++k)
        ASSERT_EQ(got[k], static_cast<unsigned char>(platform::upcase(static_cast<char>(bytes[k]))))
            << "byte " << value << " in place " << place;
    }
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
