/*
 * Writes one vendor table as CSV to a file descriptor without changing it. export_csv refuses a
 * table with a change under way, then puts the column names in the header row. A category list is
 * read whole and sent in one write. Records arrive from scan_records a piece at a time:
 * append_rows turns each piece into rows, and send writes the buffer and clears it.
 */
#include "korvcat/export_table.hpp"

#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/category_list.hpp"
#include "korvcat/catalogue_io.hpp"
#include "platform/csv.hpp"
#include "platform/failure.hpp"
#include "platform/fd_io.hpp"
#include "platform/cp437.hpp"

namespace korvcat {

using platform::append_csv_row;

namespace {

const std::string kOutput = "standard output";

void append_header(const Table& table, std::string& out) {
  std::vector<std::string> names;
  for (const Column& c : table.columns) names.emplace_back(c.name);
  append_csv_row(out, names);
}

void append_rows(const Table& table, std::string_view records, bool cp437, std::string& out) {
  // Only whole records become rows. With record_size 100 and a piece of 250 bytes, rows come from
  // offsets 0 and 100, and the last 50 bytes are skipped.
  for (std::size_t at = 0; at + table.record_size <= records.size(); at += table.record_size) {
    const std::string_view record = records.substr(at, table.record_size);
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      if (i > 0) out += ',';
      append_csv_field(table.columns[i], record, cp437, out);
    }
    out += "\r\n";
  }
}

void send(int fd, std::string& out) {
  platform::write_full(fd, out.data(), out.size(), kOutput);
  // Clearing keeps the header from being written twice. It also means the buffer holds one piece's
  // rows at most.
  out.clear();
}

}  // namespace

void export_csv(const Table& table, const std::string& fpath, bool cp437, int out_fd) {
  // Playing a journal back here could undo a change under way: one that a
  // kill left is played back before, while nobody holds the root.
  if (const std::optional<std::string> changing = pending_change(table, fpath))
    throw platform::Failure(
        "a change to " + *changing + " is under way; try again after the editor or import ends", 1);
  std::string out;
  append_header(table, out);
  if (table.kind == TableKind::Categories) {
    // Names stay code page 437 bytes under cp437 and go out as UTF-8 otherwise.
    for (const std::string& name : catalogue::read_categories(fpath + std::string(table.file_name)))
      append_csv_row(out, {cp437 ? name : platform::cp437_to_utf8(name)});
    send(out_fd, out);
    return;
  }
  scan_records(table, fpath, [&](std::string_view records) {
    append_rows(table, records, cp437, out);
    send(out_fd, out);
  });
  send(out_fd, out);  // the header of a table without records
}

}  // namespace korvcat
