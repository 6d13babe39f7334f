// The CSV reader against what spreadsheets write, and the writer against
// the reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvcat/csv.hpp"

namespace {

using korvcat::read_csv;

TEST(CsvRead, ReadsRowsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> lines;
  };
  const std::vector<Case> cases = {
      {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"LF and no last line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"byte-order mark", "\xEF\xBB\xBFx\r\n", {{"x"}}, {1}},
      {"quoted comma and doubled quote", "\"a,b\",\"say \"\"hi\"\"\"\r\n", {{"a,b", "say \"hi\""}}, {1}},
      {"line break inside quotes counts lines", "\"one\r\ntwo\",x\r\ny\r\n", {{"one\r\ntwo", "x"}, {"y"}}, {1, 3}},
      {"empty cells", ",,\r\n", {{"", "", ""}}, {1}},
      {"blank line skipped, quoted empty kept", "a\r\n\r\n\"\"\r\n", {{"a"}, {""}}, {1, 3}},
  };
  for (const Case& c : cases) {
    const korvcat::CsvRead r = read_csv(c.text);
    // fault is dereferenced only inside the failure message, which gtest builds only when the
    // assertion fails, that is, when fault is set.
    ASSERT_FALSE(r.fault) << c.name << ": " << r.fault->reason;
    ASSERT_EQ(r.rows.size(), c.rows.size()) << c.name;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
      EXPECT_EQ(r.rows[i].cells, c.rows[i]) << c.name;
      EXPECT_EQ(r.rows[i].line, c.lines[i]) << c.name;
    }
  }
}

// The column counts cells, not characters: the stray quote in b,x"y is character 4 but column 2,
// and an unclosed quote is placed on the line where its cell began.
TEST(CsvRead, MalformedTextIsPlacedByLineAndColumn) {
  struct Case {
    std::string text;
    std::size_t line, column;
  };
  const std::vector<Case> cases = {
      {"a,\"open\r\nstill\r\n", 1, 2},
      {"a\r\nb,x\"y\r\n", 2, 2},
      {"\"ab\"c\r\n", 1, 1},
  };
  for (const Case& c : cases) {
    const korvcat::CsvRead r = read_csv(c.text);
    ASSERT_TRUE(r.fault) << c.text;
    EXPECT_EQ(r.fault->line, c.line) << c.text;
    EXPECT_EQ(r.fault->column, c.column) << c.text;
  }
}

// A cell with a comma, quote or line break is quoted and its quotes doubled; a lone empty cell is
// written as "", since a bare empty line would read back as a skipped blank line.
TEST(CsvWrite, WhatIsWrittenReadsBackTheSame) {
  const std::vector<std::string> cells = {"plain", "a,b", "q\"q", "two\r\nlines", ""};
  std::string text;
  korvcat::append_csv_row(text, cells);
  korvcat::append_csv_row(text, {""});
  EXPECT_EQ(text, "plain,\"a,b\",\"q\"\"q\",\"two\r\nlines\",\r\n\"\"\r\n");
  const korvcat::CsvRead r = read_csv(text);
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].cells, cells);
  EXPECT_EQ(r.rows[1].cells, std::vector<std::string>{""});
}

}  // namespace
