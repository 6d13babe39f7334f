// The field helpers every codec shares: little-endian numbers, zero-terminated
// texts cut to their field, and the overlay that keeps bytes nobody changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "catalogue/record_fields.hpp"

namespace {

using namespace catalogue;

TEST(RecordFields, TextsAreCutToTheFieldAndZeroPadded) {
  struct Case {
    std::string text;
    std::string field;  // the 5 bytes written
  };
  const Case cases[] = {
      {"", std::string(5, '\0')},
      {"ab", std::string("ab\0\0\0", 5)},
      {"abcd", std::string("abcd\0", 5)},
      {"abcdefgh", std::string("abcd\0", 5)},  // one byte is kept for the zero
  };
  for (const Case& c : cases) {
    std::string raw(7, 'x');
    put_text(raw, 1, 5, c.text);
    EXPECT_EQ(raw, "x" + c.field + "x") << c.text;
    EXPECT_EQ(get_text(raw, 1, 5), c.text.substr(0, 4)) << c.text;
  }
}

TEST(RecordFields, TextReadStopsAtZeroOrFieldEnd) {
  EXPECT_EQ(get_text(std::string("ab\0cd", 5), 0, 5), "ab");
  // A field filled to the brim by another program reads as its first N - 1.
  EXPECT_EQ(get_text("abcdefg", 0, 5), "abcd");
}

TEST(RecordFields, UnchangedFieldsKeepTheirBytes) {
  // Bytes after the zero and a brim-full field survive a write of the same value.
  std::string raw("ab\0QZabcde", 10);
  const std::string before = raw;
  put_text(raw, 0, 5, "ab");
  put_text(raw, 5, 5, get_text(raw, 5, 5));
  put_single(raw, 0, get_single(raw, 0));
  EXPECT_EQ(raw, before);
  // A changed text rewrites its whole field.
  put_text(raw, 0, 5, "a");
  EXPECT_EQ(raw.substr(0, 5), std::string("a\0\0\0\0", 5));
}

TEST(RecordFields, IntegersAreSignedLittleEndian) {
  struct Case {
    std::int16_t value;
    std::string bytes;
  };
  const Case cases[] = {
      {0, std::string("\0\0", 2)}, {1, std::string("\x01\0", 2)}, {-1, "\xFF\xFF"},
      {32767, "\xFF\x7F"},         {-32768, std::string("\0\x80", 2)}, {0x1234, "\x34\x12"},
  };
  for (const Case& c : cases) {
    std::string raw(2, '?');
    put_int16(raw, 0, c.value);
    EXPECT_EQ(raw, c.bytes) << c.value;
    EXPECT_EQ(get_int16(raw, 0), c.value);
  }
}

TEST(RecordFields, RealsAreIeeeSingleLittleEndian) {
  struct Case {
    float value;
    std::string bytes;
  };
  const Case cases[] = {
      {0.0f, std::string(4, '\0')},
      {1.0f, std::string("\0\0\x80\x3F", 4)},
      {-2.5f, std::string("\0\0\x20\xC0", 4)},
      {19.95f, "\x9A\x99\x9F\x41"},
  };
  for (const Case& c : cases) {
    std::string raw(4, '\0');
    raw[0] = '\x55';  // so that writing 0.0 is a change
    put_single(raw, 0, c.value);
    EXPECT_EQ(raw, c.bytes) << c.value;
    EXPECT_EQ(get_single(raw, 0), c.value);
  }
}

TEST(RecordFields, ShortRawIsPaddedToTheRecord) {
  EXPECT_EQ(sized_raw("ab", 4), std::string("ab\0\0", 4));
  EXPECT_EQ(sized_raw("abcdef", 4), "abcd");
}

}  // namespace
