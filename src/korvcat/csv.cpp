/*
 * Parses CSV text into rows of cells in one forward pass, stopping at the first malformed place
 * with a fault that names its line and cell. It writes cells and rows back in the same dialect.
 * The reader counts line feeds inside quoted cells as well, so row and fault lines point into the
 * source. The writers quote a cell only when it must be, and quote a lone empty cell so that row
 * survives a later read_csv.
 */
#include "korvcat/csv.hpp"

#include <algorithm>

namespace korvcat {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Plain loops: find_first_of looks each byte up in the set with a call.
constexpr bool ends_cell(char c) { return c == ',' || c == '\r' || c == '\n'; }
constexpr bool needs_quotes(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

std::size_t cell_end(std::string_view text, std::size_t from) {
  while (from < text.size() && !ends_cell(text[from])) ++from;
  return from;
}

}  // namespace

CsvRead read_csv(std::string_view text) {
  CsvRead out;
  std::size_t i = 0;
  // The byte-order mark is skipped only at the very start.
  if (text.substr(0, kBom.size()) == kBom) i = kBom.size();
  std::size_t line = 1;
  while (i < text.size()) {
    CsvRow row;
    row.line = line;
    // Sizes each row like the one before it, since the rows of a table are usually equally wide.
    if (!out.rows.empty()) row.cells.reserve(out.rows.back().cells.size());
    bool quoted = false;
    for (;;) {
      std::string cell;
      const std::size_t column = row.cells.size() + 1;
      if (i < text.size() && text[i] == '"') {
        // Kept so an unclosed quote is reported at the line where it opened, not where the text
        // ran out.
        const std::size_t open_line = line;
        quoted = true;
        ++i;
        // Text up to each quote is taken whole; a doubled quote stands for one.
        for (;;) {
          const std::size_t quote = text.find('"', i);
          if (quote == std::string_view::npos) {
            out.fault = CsvFault{open_line, column, "quoted field not closed"};
            return out;
          }
          const std::string_view span = text.substr(i, quote - i);
          line += static_cast<std::size_t>(std::count(span.begin(), span.end(), '\n'));
          cell += span;
          i = quote + 1;
          // A quote followed by another is an escaped quote. Example: "a""b" reads as a"b.
          if (i < text.size() && text[i] == '"') {
            cell += '"';
            ++i;
            continue;
          }
          break;
        }
        // After the closing quote only a comma, a line end or the end of text may follow. Example:
        // "ab"c is a fault.
        if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
          out.fault = CsvFault{line, column, "text after a closing quote"};
          return out;
        }
      } else {
        const std::size_t end = cell_end(text, i);
        const std::string_view span = text.substr(i, end - i);
        if (span.find('"') != std::string_view::npos) {
          out.fault = CsvFault{line, column, "quote inside an unquoted field"};
          return out;
        }
        cell.assign(span);
        i = end;
      }
      row.cells.push_back(std::move(cell));
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    // A CR must be followed by an LF. A CR as the very last byte is accepted.
    if (i < text.size() && text[i] == '\r') {
      ++i;
      if (i < text.size() && text[i] != '\n') {
        // The column reported is the row's last cell.
        out.fault = CsvFault{line, row.cells.size(), "carriage return without line feed"};
        return out;
      }
    }
    if (i < text.size() && text[i] == '\n') ++i;
    ++line;
    // A blank line carries no row.
    if (!quoted && row.cells.size() == 1 && row.cells.front().empty()) continue;
    out.rows.push_back(std::move(row));
  }
  return out;
}

std::string csv_cell(std::string_view text) {
  std::string out;
  append_csv_cell(out, text);
  return out;
}

void append_csv_cell(std::string& out, std::string_view text) {
  // Text holding no comma, quote, CR or LF is written unchanged.
  if (std::none_of(text.begin(), text.end(), needs_quotes)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_csv_row(std::string& out, const std::vector<std::string>& cells) {
  // A row of one empty cell is quoted, or it would read as a blank line.
  if (cells.size() == 1 && cells.front().empty()) {
    out += "\"\"\r\n";
    return;
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    out += csv_cell(cells[i]);
  }
  out += "\r\n";
}

}  // namespace korvcat
