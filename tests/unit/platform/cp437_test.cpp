// Code page 437 <-> Unicode, the terminal's only conversion.
#include "platform/cp437.hpp"

#include <gtest/gtest.h>

namespace {

// Byte 0 shows as a space, and the control bytes and 0x7F show as glyphs rather than control
// characters.
TEST(Cp437, ShowsThePcGlyphs) {
  struct Case {
    unsigned char byte;
    char32_t code;
  };
  const Case cases[] = {
      {0x00, U' '},  {0x01, U'☺'}, {0x04, U'♦'}, {0x07, U'•'}, {0x10, U'►'}, {0x1A, U'→'},
      {'A', U'A'},   {'~', U'~'},  {0x7F, U'⌂'}, {0x82, U'é'}, {0x9C, U'£'}, {0xB0, U'░'},
      {0xB3, U'│'},  {0xBA, U'║'}, {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xD6, U'╓'},
      {0xDB, U'█'},  {0xE1, U'ß'}, {0xF8, U'°'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(platform::cp437_to_unicode(c.byte), c.code);
  }
}

TEST(Cp437, EveryByteComesBackFromItsGlyph) {
  // Byte 0 is left out: it shows as a space, and U+0000 is expected to have no byte at all.
  for (int b = 1; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    std::optional<unsigned char> back = platform::unicode_to_cp437(platform::cp437_to_unicode(byte));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, byte) << b;
  }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  // U+0000 and U+0001 have no byte even though bytes 0 and 1 exist, since those bytes map to
  // glyphs, not to these control codes.
  for (char32_t c : {U'€', U'\u0000', U'\u0001', U'日', U'\U0001F600', U'\u00C3'})
    EXPECT_FALSE(platform::unicode_to_cp437(c).has_value()) << static_cast<long>(c);
}

TEST(Cp437, ConvertsTextsToUtf8) {
  EXPECT_EQ(platform::cp437_to_utf8("\xC9\xCD\xBB"), "╔═╗");
  EXPECT_EQ(platform::cp437_to_utf8(std::string("(\x04) Caf\x82", 8)), "(♦) Café");
  EXPECT_EQ(platform::cp437_to_utf8(""), "");
  std::string out;
  // The code points need one, two, three and four bytes of UTF-8, the last one from outside the
  // Basic Multilingual Plane.
  for (char32_t c : {U'a', U'é', U'═', U'\U0001F600'}) platform::append_utf8(out, c);
  EXPECT_EQ(out, "aé═\U0001F600");
}

}  // namespace
