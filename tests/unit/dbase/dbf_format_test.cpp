/*
 * Tests the dBase III header layer by building a two-field table with encode_header and checking
 * its bytes, that decode_header reads them back, which variants it accepts, and that it refuses
 * damaged copies. sound_table is the one known-good image. Each test takes a fresh copy and
 * changes single bytes or the little-endian 16-bit header words through set_u16. Each refusal is a
 * TableError, matched on a part of its message. With NAME C10 and WHEN D8, a record is 1 + 10 + 8
 * = 19 bytes and the header 32 + 2 * 32 + 1 = 97 bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dbase/dbf_format.hpp"
#include "dbase/table_error.hpp"

namespace {

// The widths set the record length the header must agree with. The deletion byte comes first, so
// NAME starts at offset 1 and WHEN at 1 + 10 = 11.
std::vector<dbase::Field> two_fields() {
  dbase::Field name;
  name.name = "NAME";
  name.type = 'C';
  name.width = 10;
  dbase::Field when;
  when.name = "WHEN";
  when.type = 'D';
  when.width = 8;
  return {name, when};
}

// A sound table of two records (19 bytes each) to damage.
std::string sound_table() {
  // The count of 2 must match the 38 record bytes appended below; otherwise decode_header refuses
  // the image as records that do not fit or as uncounted records.
  std::string t = dbase::encode_header(dbase::kVersionPlain, {2024, 5, 6}, 2, two_fields());
  t += std::string(2 * 19, ' ');
  t += dbase::kEndOfData;
  return t;
}

// Writes low byte first, as the header stores its 16-bit words; 98 becomes 0x62 then 0x00. Only
// values up to 0xFFFF fit the two bytes.
void set_u16(std::string& b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

TEST(DbfFormat, EncodesThePublishedLayout) {
  std::string t = sound_table();
  // 32 + 64 + 1 + 38 + 1 = 136: the file header, two descriptors, the end mark, two records and
  // the end-of-data byte.
  EXPECT_EQ(t.size(), 32u + 2 * 32 + 1 + 2 * 19 + 1);
  EXPECT_EQ(t[0], 0x03);
  EXPECT_EQ(t.substr(1, 3), std::string("\x7c\x05\x06", 3));  // 2024 - 1900, May, 6
  // The record count takes four little-endian bytes, unlike the two-byte lengths that follow.
  EXPECT_EQ(t.substr(4, 4), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(t.substr(8, 2), std::string("\x61\x00", 2));  // 97
  EXPECT_EQ(t.substr(10, 2), std::string("\x13\x00", 2));  // 19
  // A name is padded with zeros to 11 bytes, so the type lands at descriptor offset 11 and the
  // width at offset 16.
  EXPECT_EQ(t.substr(32, 11), std::string("NAME\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(t[32 + 11], 'C');
  EXPECT_EQ(t[32 + 16], 10);
  EXPECT_EQ(t[64 + 11], 'D');
  // The header end mark is the last of the 97 header bytes, index 96.
  EXPECT_EQ(t[96], dbase::kHeaderEnd);
}

TEST(DbfFormat, DecodesWhatItEncodes) {
  std::string t = sound_table();
  dbase::Header h = dbase::decode_header(t, t.size(), "T.DBF");
  EXPECT_EQ(h.record_count, 2u);
  EXPECT_EQ(h.header_length, 97);
  EXPECT_EQ(h.record_length, 19);
  EXPECT_EQ(h.last_update.year, 2024);
  ASSERT_EQ(h.fields.size(), 2u);
  EXPECT_EQ(h.fields[0].name, "NAME");
  EXPECT_EQ(h.fields[0].offset, 1u);
  EXPECT_EQ(h.fields[1].offset, 11u);
  // data_end is header_length + record_count * record_length = 97 + 2 * 19 = 135, one short of the
  // size because the end-of-data byte is not counted.
  EXPECT_EQ(h.data_end(), 97u + 38u);
}

// Each variant below is accepted, in contrast to the damaged cases further down.
TEST(DbfFormat, AcceptsWhatOtherWritersLeave) {
  std::string memo = sound_table();
  memo[0] = static_cast<char>(0x83);
  EXPECT_EQ(dbase::decode_header(memo, memo.size(), "T").version, 0x83);

  std::string without_eof_byte = sound_table();
  // Without the final byte the file is 135 bytes, exactly data_end, so the records still fit.
  without_eof_byte.pop_back();
  dbase::Header h;
  ASSERT_NO_THROW(h = dbase::decode_header(without_eof_byte, without_eof_byte.size(), "T"));
  EXPECT_EQ(h.record_count, 2u);
  ASSERT_EQ(h.fields.size(), 2u);
  EXPECT_EQ(h.data_end(), without_eof_byte.size());  // every record still inside the file

  // Some writers leave a zero after the header's end mark and count it.
  std::string padded = sound_table();
  // The zero goes just after the end mark at 96, and the header length word at 8 is raised from 97
  // to 98 to count it.
  padded.insert(97, 1, '\0');
  set_u16(padded, 8, 98);
  EXPECT_EQ(dbase::decode_header(padded, padded.size(), "T").header_length, 98);

  // The name ends at its first zero; bytes after it are not the name.
  std::string junk_name = sound_table();
  // Index 36 holds the zero that ends "NAME", so the byte changed at 37 lies past the name's end.
  junk_name[32 + 5] = 'Q';
  EXPECT_EQ(dbase::decode_header(junk_name, junk_name.size(), "T").fields[0].name, "NAME");
}

// label names the case in failures, damage changes a fresh copy in place, and message is the part
// the TableError text must contain.
struct DamageCase {
  const char* label;
  std::function<void(std::string&)> damage;
  const char* message;
};

// Some pairs differ by one byte: a header length of 40 cannot hold the 97 bytes the two fields
// need; a record length of 20 disagrees with 1 + 10 + 8; and a count of 1 with two records present
// is refused, while a missing end-of-data byte is not. Cutting 5 bytes leaves 131, short of
// data_end 135.
TEST(DbfFormat, RefusesDamagedHeaders) {
  const std::vector<DamageCase> cases = {
      {"first byte 4", [](std::string& t) { t[0] = 4; }, "T.DBF not a dBase III file"},
      {"dBase IV with memo", [](std::string& t) { t[0] = static_cast<char>(0x8B); }, "T.DBF not a dBase III file"},
      {"empty file", [](std::string& t) { t.clear(); }, "T.DBF not a dBase III file"},
      {"file header cut", [](std::string& t) { t.resize(20); }, "file header is truncated"},
      {"header cut", [](std::string& t) { t.resize(80); }, "runs past the end of the file"},
      {"header length too small", [](std::string& t) { set_u16(t, 8, 40); }, "leaves no room"},
      {"end mark missing", [](std::string& t) { t[96] = 'X'; }, "field list"},
      {"record length wrong", [](std::string& t) { set_u16(t, 10, 20); }, "disagrees with the fields"},
      {"unknown type", [](std::string& t) { t[32 + 11] = 'Z'; }, "field 1 has an unknown type"},
      {"zero width", [](std::string& t) { t[64 + 16] = 0; }, "field 2 has no width"},
      {"nameless field", [](std::string& t) { t[32] = 0; }, "field 1 has no name"},
      {"records cut off", [](std::string& t) { t.resize(t.size() - 5); }, "records do not fit"},
      {"uncounted record", [](std::string& t) { t[4] = 1; }, "records after the last counted one"},
  };
  // ADD_FAILURE lets the loop go on to the later cases; any exception other than TableError
  // escapes the catch and fails the test.
  for (const DamageCase& c : cases) {
    std::string t = sound_table();
    c.damage(t);
    try {
      dbase::decode_header(t, t.size(), "T.DBF");
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const dbase::TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.label << ": " << e.what();
    }
  }
}

}  // namespace
