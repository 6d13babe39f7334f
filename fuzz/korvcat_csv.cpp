// links: korv_platform
// Any bytes as a CSV file: the reader ends (a row or a fault each step, never
// a hang or a read past the text), every row is placed on a line at or after
// the one before, and the rows it reads, written out again, read back as the
// same cells: what an export writes, an import takes unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/csv.hpp"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every row of `text`; false at a fault.
bool read_all(std::string_view text, Rows& rows) {
  platform::CsvReader reader(text);
  platform::CsvReader::Row row;
  std::size_t last_line = 1;
  while (reader.next(row)) {
    if (row.line < last_line || row.cells.empty()) std::abort();
    last_line = row.line;
    rows.emplace_back(row.cells.begin(), row.cells.end());
  }
  if (reader.fault() && (reader.fault()->line < 1 || reader.fault()->column < 1)) std::abort();
  return !reader.fault();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Rows rows;
  if (!read_all(text, rows)) return 0;
  // A byte-order mark first, so a cell that starts with one keeps it.
  std::string written = "\xEF\xBB\xBF";
  for (const auto& cells : rows) platform::append_csv_row(written, cells);
  Rows again;
  if (!read_all(written, again) || again != rows) std::abort();
  return 0;
}
