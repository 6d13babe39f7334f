// The descriptor tables and the one codec that walks them, on a small record
// of every kind of field.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "catalogue/record_codec.hpp"

namespace {

using namespace catalogue;

// The raw bytes travel with the decoded fields, so encode_record can write changed fields over
// them and keep everything else.
struct Small {
  std::string raw;
  std::string stamp;
  std::string name;
  std::int16_t count = 0;
  float amount = 0;
};

// The fields tile 15 bytes: stamp at 0-1, two kept bytes at 2-3, a five-byte text at 4-8, an int16
// at 9 and a single at 11.
constexpr auto kStamp = bytes_field<&Small::stamp>("stamp", 0, 2);
constexpr auto kKept = kept_bytes<Small>("kept", 2, 2);
constexpr auto kName = text_field<&Small::name>("name", 4, 5);
constexpr auto kCount = int16_field<&Small::count>("count", 9);
constexpr auto kAmount = single_field<&Small::amount>("amount", 11, {5, 2});
constexpr std::array kSmallFields = {kStamp, kKept, kName, kCount, kAmount};
constexpr std::size_t kSmallSize = 15;
static_assert(fills_record(kSmallFields, kSmallSize));
static_assert(record_size(kSmallFields) == kSmallSize);

// fills_record must reject each table below. The faults are a byte left unowned, two fields on one
// byte, a total short of or past the size, an empty or repeated name, and a single with an empty
// shape.
TEST(RecordLayout, ATableMustFillTheRecordWithNamedFields) {
  struct Case {
    const char* what;
    std::array<RecordField<Small>, 3> fields;
    std::size_t size;
  };
  const Case cases[] = {
      {"a gap", {kStamp, text_field<&Small::name>("name", 3, 5), kCount}, 10},
      {"an overlap", {kStamp, text_field<&Small::name>("name", 1, 5), kCount}, 8},
      {"short of the record", {kStamp, kKept, kName}, 10},
      {"past the record", {kStamp, kKept, kName}, 8},
      {"a field without a name", {kStamp, kept_bytes<Small>("", 2, 2), kName}, 9},
      {"a name twice", {kStamp, kept_bytes<Small>("stamp", 2, 2), kName}, 9},
      {"a real without a shape", {kStamp, single_field<&Small::amount>("amount", 2, {}), text_field<&Small::name>("name", 6, 5)}, 11},
  };
  for (const Case& c : cases) EXPECT_FALSE(fills_record(c.fields, c.size)) << c.what;
  // The same three fields pass once the size is their sum, 9.
  EXPECT_TRUE(fills_record(std::array{kStamp, kKept, kName}, 9));
}

// The stamp, the kept bytes and the bytes after the name's zero all come back, because encode
// starts from the decoded raw.
TEST(RecordLayout, DecodeThenEncodeGivesBackEveryByte) {
  // The stamp, bytes nobody owns, a text with garbage after its zero, -2, 1.5.
  const std::string raw("V\x01\xAA\xBB" "ab\0zz" "\xFE\xFF" "\x00\x00\xC0\x3F", kSmallSize);
  const Small s = decode_record(kSmallFields, raw);
  EXPECT_EQ(s.stamp, "V\x01");
  EXPECT_EQ(s.name, "ab");
  EXPECT_EQ(s.count, -2);
  EXPECT_EQ(s.amount, 1.5f);
  EXPECT_EQ(encode_record(kSmallFields, s), raw);
}

TEST(RecordLayout, EncodeOverlaysChangedFieldsOnly) {
  // The 9 given bytes are padded with zeros to 15, so count and amount decode as 0.
  Small s = decode_record(kSmallFields, std::string("V\x01\xAA\xBB" "ab\0zz", 9));  // short: padded
  ASSERT_EQ(s.raw.size(), kSmallSize);
  s.name = "longer than four";
  s.count = 258;
  const std::string out = encode_record(kSmallFields, s);
  // The name is cut to four characters and a zero. 258 is written as 0x02 0x01, and the untouched
  // amount stays zero.
  EXPECT_EQ(out, std::string("V\x01\xAA\xBB" "long\0" "\x02\x01" "\0\0\0\0", kSmallSize));
}

}  // namespace
