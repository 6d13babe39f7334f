// The CSV reader against what spreadsheets write, and the writer against
// the reader.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/csv.hpp"

namespace {

// Every row of the text, its cells copied out, and the fault if any.
struct ReadAll {
  // Each row's cells are copied out of row into owned strings, because the loop in read_csv reuses
  // one row for every call to next.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::size_t> lines;
  std::optional<platform::CsvFault> fault;
};

// Reads until next returns false, so rows holds only what came before that point. The fault is
// taken once, after the loop.
ReadAll read_csv(std::string_view text) {
  ReadAll out;
  platform::CsvReader reader(text);
  platform::CsvReader::Row row;
  while (reader.next(row)) {
    out.rows.emplace_back(row.cells.begin(), row.cells.end());
    out.lines.push_back(row.line);
  }
  out.fault = reader.fault();
  return out;
}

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
      // Cells with doubled quotes share one buffer: each keeps its own text.
      {"several doubled quotes in a row", "\"\"\"a\",\"b\"\"\",c,\"\"\"\"\"\"\"\"\r\n", {{"\"a", "b\"", "c", "\"\"\"" }}, {1}},
      {"line break inside quotes counts lines", "\"one\r\ntwo\",x\r\ny\r\n", {{"one\r\ntwo", "x"}, {"y"}}, {1, 3}},
      {"empty cells", ",,\r\n", {{"", "", ""}}, {1}},
      {"blank line skipped, quoted empty kept", "a\r\n\r\n\"\"\r\n", {{"a"}, {""}}, {1, 3}},
  };
  for (const Case& c : cases) {
    const ReadAll r = read_csv(c.text);
    // ASSERT_FALSE stops at the first case with a fault. The streamed message, which dereferences
    // r.fault, is built only when the assertion fails, that is when fault holds a value.
    ASSERT_FALSE(r.fault) << c.name << ": " << r.fault->reason;
    EXPECT_EQ(r.rows, c.rows) << c.name;
    EXPECT_EQ(r.lines, c.lines) << c.name;
  }
}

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
    const ReadAll r = read_csv(c.text);
    ASSERT_TRUE(r.fault) << c.text;
    EXPECT_EQ(r.fault->line, c.line) << c.text;
    EXPECT_EQ(r.fault->column, c.column) << c.text;
  }
}

// The expected text shows that only cells with a comma, quote or line break get quoted, with inner
// quotes doubled. A lone empty cell is written as "" so the reader keeps it rather than skipping a
// blank line. The empty last cell of the first row stays bare.
TEST(CsvWrite, WhatIsWrittenReadsBackTheSame) {
  const std::vector<std::string> cells = {"plain", "a,b", "q\"q", "two\r\nlines", ""};
  std::string text;
  platform::append_csv_row(text, cells);
  platform::append_csv_row(text, {""});
  EXPECT_EQ(text, "plain,\"a,b\",\"q\"\"q\",\"two\r\nlines\",\r\n\"\"\r\n");
  const ReadAll r = read_csv(text);
  // The size is asserted first so that the indexing below cannot run past the end.
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0], cells);
  EXPECT_EQ(r.rows[1], std::vector<std::string>{""});
}

}  // namespace
