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

namespace platform {

struct CsvFault {
  std::size_t line = 0;
  std::size_t column = 0;  // the cell, from 1
  std::string reason;
};

// One row at a time, its cells pointing into the text: a file of tens of
// thousands of rows is read without a string for each cell.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text);

  struct Row {
    std::size_t line = 0;  // where the row starts, from 1
    // Valid until the next call of next(): a cell with a doubled quote is
    // kept in the row's own buffer, the others are spans of the text.
    std::vector<std::string_view> cells;
  };

  // The next row; false at the end of the text or at a malformed place,
  // which fault() then names. Blank lines carry no row.
  bool next(Row& row);
  const std::optional<CsvFault>& fault() const { return fault_; }

 private:
  bool read_row(Row& row, bool& quoted);
  bool read_quoted(Row& row);
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::optional<CsvFault> fault_;
  std::string unquoted_;  // cells with doubled quotes, one after another
  // Those cells of the row being read: its index and where it starts in
  // unquoted_ (which may still move as it grows).
  std::vector<std::pair<std::size_t, std::size_t>> kept_;
};

// One cell as written: quoted only when it must be.
void append_csv_cell(std::string& out, std::string_view text);
// Appends the cells with commas between them and CR LF after.
void append_csv_row(std::string& out, const std::vector<std::string>& cells);

}  // namespace platform
