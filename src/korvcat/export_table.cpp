#include "korvcat/export_table.hpp"

#include "tui/cp437.hpp"

namespace korvcat {

std::string table_csv(const Table& table, const std::vector<std::string>& records, bool cp437) {
  std::string out;
  std::vector<std::string> cells;
  for (const Column& c : table.columns) cells.emplace_back(c.name);
  append_csv_row(out, cells);
  for (const std::string& record : records) {
    cells.clear();
    if (table.kind == TableKind::Categories)
      cells.push_back(cp437 ? record : tui::cp437_to_utf8(record));
    else
      for (const Column& c : table.columns) cells.push_back(cell_of(c, record, cp437));
    append_csv_row(out, cells);
  }
  return out;
}

}  // namespace korvcat
