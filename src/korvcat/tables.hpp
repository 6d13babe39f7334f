#pragma once
// The record files as tables: one column per field of the record layout,
// named after the field, in record order. Bytes that are not text (the
// format stamp, the bytes the store program keeps) travel as hexadecimal,
// so a table carries every byte of a record a later import needs.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/record_files.hpp"
#include "catalogue/record_codec.hpp"

namespace korvcat {

struct Column {
  std::string_view name;
  catalogue::FieldKind kind = catalogue::FieldKind::Text;
  std::size_t offset = 0;
  std::size_t size = 0;
  int whole = 0;     // reals: columns for the sign and the digits before the point
  int decimals = 0;  // reals: digits after it, as the editor's form shows them
};

// The tables are the catalogue's files (catalogue/record_files.hpp).
using TableKind = catalogue::FileKind;

struct Table {
  TableKind kind = TableKind::Products;
  std::string_view name;       // as typed on the command line
  std::string_view file_name;  // in the vendor directory
  std::size_t record_size = 0; // 0: the category list, a text file
  std::vector<Column> columns;
  std::string new_record;      // a new record's bytes
  std::size_t most_records = 0;
};

std::optional<Table> table_named(std::string_view name);
// The tables of the record files, in the list's order.
std::vector<Table> record_tables();
// Every table's name, for the help: "products, categories, shippers or paymethods".
std::string table_names();
const Column* find_column(const Table& table, std::string_view name);

// A field of `raw` as its cell reads (texts in UTF-8 unless `cp437`),
// appended to `out` as a CSV field: quoted when it must be.
void append_csv_field(const Column& column, std::string_view raw, bool cp437, std::string& out);

// Writes the cell into the record at `at` in `raw`; the reason when the cell does not fit the
// field. A real written as the stored one shows keeps the stored bits, and
// a text equal to the stored one keeps the bytes after its zero.
std::optional<std::string> put_cell(const Column& column, std::string_view cell, bool cp437, std::string& raw,
                                    std::size_t at = 0);

}  // namespace korvcat
