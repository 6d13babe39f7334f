/*
 * DailyReader splits daily.txt into quoted fields. Each test writes a file into a fresh temporary
 * folder, opens a reader on it and takes values in order with get_next_fld. It moves between lines
 * with skip_line and skip_empty_lines, then asks at_end whether the file is used up. The cases fix
 * what the reader treats as quote and separator, where a value ends, the 255-character cap, both
 * line endings, values that straddle the read buffer, and the error for a missing file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/daily_reader.hpp"
#include "platform/runtime_error.hpp"
#include "support/temp_dir.hpp"

namespace {

// Reads `count` fields from the start of `content`.
std::vector<std::string> fields_of(const std::string& content, std::size_t count) {
  // Each call gets its own folder, so no case sees another case's file.
  testsupport::TempDir dir;
  dir.write("daily.txt", content);
  qtxexp::DailyReader reader(dir.file("daily.txt"));
  std::vector<std::string> values(count);
  // Values are taken one after another with no skip_line, so asking for more fields than the file
  // holds shows what the reader gives past its end.
  for (std::string& v : values) v = reader.get_next_fld();
  return values;
}

struct FieldCase {
  const char* label;
  std::string content;
  std::vector<std::string> values;
};

TEST(DailyReader, ReadsQuotedValues) {
  // Each case's expected list also sets how many fields are read. "any opening and separator"
  // shows that the first byte of a value is dropped whatever it is, and that the byte after the
  // closing quote is passed over as the separator. The Ctrl-Z literal is split in two so that "d"
  // is not read as part of the \x1A hex escape.
  const std::vector<FieldCase> cases = {
      {"plain", "\"ab\",\"cd\",", {"ab", "cd"}},
      {"commas and blanks stay", "\" a, b ,\",\"x\",", {" a, b ,", "x"}},
      {"empty value", "\"\",\"x\",", {"", "x"}},
      {"any opening and separator", "'ab\";'cd\"!", {"ab", "cd"}},
      {"no closing quote runs on", "\"ab\r\ncd\",\"x\",", {"ab\r\ncd", "x"}},
      {"Ctrl-Z ends the file", "\"ab\",\"c\x1A" "d\",", {"ab", "c", ""}},
      {"past the end", "\"ab\"", {"ab", "", ""}},
      {"bytes of code page 437", "\"\x84\xe1\",", {"\x84\xe1"}},
  };
  for (const FieldCase& c : cases)
    EXPECT_EQ(fields_of(c.content, c.values.size()), c.values) << c.label;
}

TEST(DailyReader, KeepsAtMost255Characters) {
  // 300 characters against a cap of 255: the 45 left over must be passed over and not returned as
  // a value, so the second field is still "next".
  std::string long_value(300, 'v');
  auto values = fields_of("\"" + long_value + "\",\"next\",", 2);
  EXPECT_EQ(values[0], std::string(255, 'v'));
  EXPECT_EQ(values[1], "next");
}

TEST(DailyReader, LinesEndWithOrWithoutCarriageReturn) {
  for (const char* ending : {"\r\n", "\n"}) {
    testsupport::TempDir dir;
    // The line ends right after the closing quote, without a separator.
    dir.write("daily.txt", std::string("\"a\"") + ending + "\"b\"," + ending + ending);
    qtxexp::DailyReader reader(dir.file("daily.txt"));
    std::string v(reader.get_next_fld());
    EXPECT_EQ(v, "a");
    // After "a" the line end follows the closing quote directly, with no separator, and skip_line
    // must still land on the next line.
    reader.skip_line();
    v = reader.get_next_fld();
    EXPECT_EQ(v, "b");
    reader.skip_line();
    // One empty line is left, so at_end stays false until skip_empty_lines passes it.
    EXPECT_FALSE(reader.at_end());
    reader.skip_empty_lines();
    EXPECT_TRUE(reader.at_end()) << "ending " << (ending[0] == '\r' ? "CR LF" : "LF");
  }
}

TEST(DailyReader, ValuesAndLineEndsAcrossTheReadBuffer) {
  // The first line is about as long as the read buffer, so every byte of the
  // empty line, the values and their quotes in turn falls on the edge; a
  // long last line makes every refill overwrite the whole buffer.
  const std::size_t buffer = qtxexp::DailyReader::kBufferSize;
  const std::string long_value(300, 'L');
  // first_line runs from 330 bytes short of the buffer to 2 past it. Over the passes, the blank
  // line, the quotes of "split value", the 300-character value and "x" each fall on the buffer's
  // edge.
  for (std::size_t first_line = buffer - 330; first_line <= buffer + 2; ++first_line) {
    testsupport::TempDir dir;
    dir.write("daily.txt", std::string(first_line, 'h') + "\r\n\r\n\"split value\",\"" + long_value +
                               "\",\"x\"\r\n" + std::string(buffer + 10, 't'));
    qtxexp::DailyReader reader(dir.file("daily.txt"));
    reader.skip_line();
    reader.skip_empty_lines();
    ASSERT_EQ(reader.get_next_fld(), "split value") << first_line;
    // Only the first 255 characters come back, and the remainder is skipped so that the next value
    // is "x".
    ASSERT_EQ(reader.get_next_fld(), long_value.substr(0, 255)) << first_line;
    ASSERT_EQ(reader.get_next_fld(), "x") << first_line;
    reader.skip_line();
    // The second skip_line passes the last line of buffer + 10 't' bytes, which has no line end,
    // and must leave the reader at the end.
    reader.skip_line();
    ASSERT_TRUE(reader.at_end()) << first_line;
  }
}

TEST(DailyReader, MissingFileIsARuntimeError) {
  testsupport::TempDir dir;
  // The constructor is given a name that was never written and throws right away.
  EXPECT_THROW(qtxexp::DailyReader(dir.file("daily.txt")), platform::RuntimeError);
}

}  // namespace
