#include "platform/csv.hpp"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Plain loops: find_first_of looks each byte up in the set with a call.
constexpr bool ends_cell(char c) { return c == ',' || c == '\r' || c == '\n'; }
constexpr bool needs_quotes(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
  if (text_.substr(0, kBom.size()) == kBom) at_ = kBom.size();
}

bool CsvReader::next(Row& row) {
  while (!fault_ && at_ < text_.size()) {
    bool quoted = false;
    if (!read_row(row, quoted)) return false;
    // A blank line carries no row.
    if (quoted || row.cells.size() != 1 || !row.cells.front().empty()) return true;
  }
  return false;
}

// A quoted cell from its opening quote: text up to each quote is taken
// whole, a doubled quote stands for one.
bool CsvReader::read_quoted(Row& row) {
  const std::size_t open_line = line_;
  const std::size_t column = row.cells.size() + 1;
  ++at_;
  const std::size_t start = at_;
  bool kept = false;  // copied into unquoted_: it holds a doubled quote
  for (;;) {
    const std::size_t quote = text_.find('"', at_);
    if (quote == std::string_view::npos) {
      fault_ = CsvFault{open_line, column, "quoted field not closed"};
      return false;
    }
    const std::string_view span = text_.substr(at_, quote - at_);
    line_ += static_cast<std::size_t>(std::count(span.begin(), span.end(), '\n'));
    at_ = quote + 1;
    const bool doubled = at_ < text_.size() && text_[at_] == '"';
    if (doubled && !kept) {
      kept = true;
      kept_.emplace_back(row.cells.size(), unquoted_.size());
    }
    if (kept) {
      unquoted_ += span;
      if (doubled) unquoted_ += '"';
    }
    if (!doubled) break;
    ++at_;
  }
  if (kept) {
    // Its place in unquoted_ is filled in when the row is whole.
    row.cells.emplace_back(nullptr, unquoted_.size() - kept_.back().second);
  } else {
    row.cells.push_back(text_.substr(start, at_ - 1 - start));
  }
  if (at_ < text_.size() && !ends_cell(text_[at_])) {
    fault_ = CsvFault{line_, column, "text after a closing quote"};
    return false;
  }
  return true;
}

bool CsvReader::read_row(Row& row, bool& quoted) {
  row.line = line_;
  row.cells.clear();
  unquoted_.clear();
  kept_.clear();
  for (;;) {
    if (at_ < text_.size() && text_[at_] == '"') {
      quoted = true;
      if (!read_quoted(row)) return false;
    } else {
      std::size_t end = at_;
      bool quote = false;
      for (; end < text_.size() && !ends_cell(text_[end]); ++end) quote = quote || text_[end] == '"';
      if (quote) {
        fault_ = CsvFault{line_, row.cells.size() + 1, "quote inside an unquoted field"};
        return false;
      }
      row.cells.push_back(text_.substr(at_, end - at_));
      at_ = end;
    }
    if (at_ < text_.size() && text_[at_] == ',') {
      ++at_;
      continue;
    }
    break;
  }
  for (const auto& [cell, from] : kept_) row.cells[cell] = std::string_view(unquoted_).substr(from, row.cells[cell].size());
  if (at_ < text_.size() && text_[at_] == '\r') {
    ++at_;
    if (at_ < text_.size() && text_[at_] != '\n') {
      fault_ = CsvFault{line_, row.cells.size(), "carriage return without line feed"};
      return false;
    }
  }
  if (at_ < text_.size() && text_[at_] == '\n') ++at_;
  ++line_;
  return true;
}

void append_csv_cell(std::string& out, std::string_view text) {
  bool plain = true;
  for (char c : text) plain = plain && !needs_quotes(c);
  if (plain) {
    out += text;
    return;
  }
  out += '"';
  // Each quote inside is doubled: the text goes out in spans between them.
  for (std::size_t from = 0;;) {
    const std::size_t quote = text.find('"', from);
    if (quote == std::string_view::npos) {
      out.append(text.substr(from));
      break;
    }
    out.append(text.substr(from, quote + 1 - from));
    out += '"';
    from = quote + 1;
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
    append_csv_cell(out, cells[i]);
  }
  out += "\r\n";
}

}  // namespace platform
