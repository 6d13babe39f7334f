#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "qtxexp/daily_reader.hpp"
#include "platform/runtime_error.hpp"
#include "support/temp_dir.hpp"

namespace {

using qtxexp::DailyLine;
using qtxexp::DailyReader;
using qtxexp::LineFields;

// A line of 29 quoted values; `first` fills the first ones.
std::string line_of(std::vector<std::string> first, const std::string& separator = ",") {
  first.resize(29);
  std::string line;
  for (const std::string& v : first) line += "\"" + v + "\"" + separator;
  return line;
}

struct SplitCase {
  const char* label;
  std::string line;
  bool complete;
  std::vector<std::string> first;  // the first values, when complete
};

TEST(SplitTransaction, TakesTheValuesOfOneLineOnly) {
  const std::string a28 = line_of({"a"}).substr(0, line_of({"a"}).size() - 4);  // 28 fields
  const std::vector<SplitCase> cases = {
      {"plain", line_of({"ab", "cd"}), true, {"ab", "cd"}},
      {"commas and blanks stay", line_of({" a, b ,", "x"}), true, {" a, b ,", "x"}},
      {"empty value", line_of({"", "x"}), true, {"", "x"}},
      {"any opening and separator", line_of({"ab", "cd"}, ";"), true, {"ab", "cd"}},
      {"ends right after the last quote", line_of({"a"}).substr(0, line_of({"a"}).size() - 1), true, {"a"}},
      {"CR as the last separator", line_of({"a"}).substr(0, line_of({"a"}).size() - 1) + "\r", true, {"a"}},
      {"more fields after the 29th", line_of({"a"}) + "\"extra\",", true, {"a"}},
      {"bytes of code page 437", line_of({"\x84\xe1"}), true, {"\x84\xe1"}},
      {"28 fields", a28, false, {}},
      {"a line of junk", std::string(1000, 'x'), false, {}},
      {"a value without its closing quote", "\"a\",\"b", false, {}},
      {"empty", "", false, {}},
  };
  for (const SplitCase& c : cases) {
    LineFields fields;
    ASSERT_EQ(qtxexp::split_transaction(c.line, fields), c.complete) << c.label;
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(fields[i], c.first[i]) << c.label;
  }
}

TEST(SplitTransaction, KeepsAtMost255Characters) {
  LineFields fields;
  const std::string line = line_of({std::string(300, 'v'), "next"});
  ASSERT_TRUE(qtxexp::split_transaction(line, fields));
  EXPECT_EQ(fields[0], std::string(255, 'v'));
  EXPECT_EQ(fields[1], "next");
}

// Every line of `content` as the reader hands it out: number, bytes.
std::vector<std::pair<std::size_t, std::string>> lines_of(const std::string& content) {
  testsupport::TempDir dir;
  dir.write("daily.txt", content);
  DailyReader reader(dir.file("daily.txt"));
  std::vector<std::pair<std::size_t, std::string>> lines;
  DailyLine line;
  while (reader.next(line)) {
    EXPECT_EQ(line.text, line.bytes.substr(0, line.text.size()));
    lines.emplace_back(line.number, std::string(line.bytes));
  }
  return lines;
}

TEST(DailyReader, HandsOutLinesWithTheirEnds) {
  using Lines = std::vector<std::pair<std::size_t, std::string>>;
  EXPECT_EQ(lines_of("h\r\na\r\n\r\nb\n"), (Lines{{1, "h\r\n"}, {2, "a\r\n"}, {3, "\r\n"}, {4, "b\n"}}));
  EXPECT_EQ(lines_of("h\r\nlast"), (Lines{{1, "h\r\n"}, {2, "last"}}));
  EXPECT_EQ(lines_of("h\r\na\x1A" "after\r\n"), (Lines{{1, "h\r\n"}, {2, "a"}})) << "Ctrl-Z ends the file";
  EXPECT_EQ(lines_of(""), Lines{});
}

TEST(DailyReader, LinesAcrossAndLongerThanTheReadBuffer) {
  const std::size_t buffer = DailyReader::kBufferSize;
  for (std::size_t first : {buffer - 2, buffer - 1, buffer, buffer + 1, 3 * buffer}) {
    const std::string long_line(first, 'h');
    auto lines = lines_of(long_line + "\r\nnext\r\n" + std::string(buffer + 10, 't'));
    ASSERT_EQ(lines.size(), 3u) << first;
    EXPECT_EQ(lines[0].second, long_line + "\r\n") << first;
    EXPECT_EQ(lines[1].second, "next\r\n") << first;
    EXPECT_EQ(lines[2].second, std::string(buffer + 10, 't')) << first;
  }
}

// Bytes a writer appends once the reader has seen the end are read too,
// when the end check lets them in.
TEST(DailyReader, TheEndCheckLetsLateAppendsIn) {
  testsupport::TempDir dir;
  dir.write("daily.txt", "h\r\na\r\n");
  int checks = 0;
  DailyReader reader(dir.file("daily.txt"), [&](int) {
    if (++checks == 1) std::ofstream(dir.file("daily.txt"), std::ios::app | std::ios::binary) << "late\r\n";
  });
  std::vector<std::string> seen;
  DailyLine line;
  while (reader.next(line)) seen.emplace_back(line.bytes);
  EXPECT_EQ(seen, (std::vector<std::string>{"h\r\n", "a\r\n", "late\r\n"}));
  EXPECT_EQ(checks, 2);
}

TEST(DailyReader, MissingFileIsARuntimeError) {
  testsupport::TempDir dir;
  EXPECT_THROW(DailyReader(dir.file("daily.txt")), platform::RuntimeError);
}

}  // namespace
