#pragma once
// Comma-separated values as spreadsheets write them: fields quoted when
// they hold a comma, a quote or a line break, a quote inside doubled, CR LF
// after each row. The reader also takes LF alone, a byte-order mark and a
// last row without its line end.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvcat {

struct CsvRow {
  std::size_t line = 0;  // where the row starts, from 1
  std::vector<std::string> cells;
};

struct CsvFault {
  std::size_t line = 0;
  std::size_t column = 0;  // the cell, from 1
  std::string reason;
};

struct CsvRead {
  std::vector<CsvRow> rows;
  std::optional<CsvFault> fault;  // the first malformed place; rows stop before it
};

CsvRead read_csv(std::string_view text);

// One cell as written: quoted only when it must be.
std::string csv_cell(std::string_view text);
void append_csv_cell(std::string& out, std::string_view text);
// Appends the cells with commas between them and CR LF after.
void append_csv_row(std::string& out, const std::vector<std::string>& cells);

}  // namespace korvcat
