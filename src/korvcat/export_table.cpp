#include "korvcat/export_table.hpp"

#include "tui/cp437.hpp"

namespace korvcat {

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
