#include "korvcat/export_table.hpp"

#include "tui/cp437.hpp"

namespace korvcat {

namespace {

void append_record_row(const Table& table, std::string_view record, bool cp437, std::string& cell, std::string& out) {
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (i > 0) out += ',';
    cell.clear();
    append_cell(table.columns[i], record, cp437, cell);
    append_csv_cell(out, cell);
  }
  out += "\r\n";
}

std::string header_row(const Table& table) {
  std::string out;
  std::vector<std::string> names;
  for (const Column& c : table.columns) names.emplace_back(c.name);
  append_csv_row(out, names);
  return out;
}

}  // namespace

std::string records_csv(const Table& table, std::string_view records, bool cp437) {
  std::string out = header_row(table);
  append_records_csv(table, records, cp437, out);
  return out;
}

void append_records_csv(const Table& table, std::string_view records, bool cp437, std::string& out) {
  const std::size_t n = records.size() / table.record_size;
  std::string cell;
  for (std::size_t i = 0; i < n; ++i)
    append_record_row(table, records.substr(i * table.record_size, table.record_size), cp437, cell, out);
}

std::string table_csv(const Table& table, const std::vector<std::string>& records, bool cp437) {
  std::string out;
  std::vector<std::string> names;
  for (const Column& c : table.columns) names.emplace_back(c.name);
  append_csv_row(out, names);
  out.reserve(out.size() + records.size() * (table.record_size + 2 * table.columns.size()));
  std::string cell;
  for (const std::string& record : records) {
    if (table.kind == TableKind::Categories) {
      append_csv_row(out, {cp437 ? record : tui::cp437_to_utf8(record)});
      continue;
    }
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      if (i > 0) out += ',';
      cell.clear();
      append_cell(table.columns[i], record, cp437, cell);
      append_csv_cell(out, cell);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace korvcat
