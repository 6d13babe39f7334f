#include "korvcat/import_table.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "catalogue/category_list.hpp"
#include "catalogue/product_file.hpp"
#include "editor/editor_lock.hpp"
#include "korvcat/catalogue_io.hpp"
#include "korvcat/csv.hpp"
#include "korvcat/utf8.hpp"
#include "platform/files.hpp"
#include "platform/record_file.hpp"
#include "platform/rollback_journal.hpp"
#include "platform/text.hpp"

namespace korvcat {

namespace {

struct Faults {
  const std::string& file;
  std::ostream& err;
  bool any = false;
  void add(std::size_t line, std::size_t column, const std::string& reason) {
    err << file << ':' << line << ':' << column << ": " << reason << '\n';
    any = true;
  }
};

bool listed(const std::vector<std::string>& names, std::string_view name) {
  return catalogue::valid_cat(names, name);
}

// The header row: which column of the table each cell names.
std::vector<const Column*> map_header(const Table& table, const CsvReader::Row& header, Faults& faults) {
  std::vector<const Column*> out;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string name(header.cells[i]);
    const Column* c = find_column(table, name);
    if (c == nullptr) {
      faults.add(header.line, i + 1, "no column " + name + " in " + std::string(table.name));
    } else {
      for (const Column* seen : out)
        if (seen == c) faults.add(header.line, i + 1, "column " + name + " named twice");
    }
    out.push_back(c);
  }
  return out;
}

void write_categories(const std::string& catfile, const std::vector<std::string>& names) {
  catalogue::catsave(catfile, names);
}

}  // namespace

int import_table(std::string_view korvdir, std::string_view code, const Table& table,
                 const std::string& csv_file, const ImportOptions& options, std::ostream& err) {
  const editor::RootLock lock = editor::lock_data_root(korvdir);
  if (lock.refused) {
    err << editor::root_in_use_message("korvcat", korvdir, lock.holder) << '\n';
    return 1;
  }
  const std::optional<std::string> fpath = vendor_directory(korvdir, code, err);
  if (!fpath) return 1;
  if (!table_file(table, *fpath, err)) return 1;
  const std::string target = *fpath + std::string(table.file_name);
  const std::string catfile = *fpath + std::string(catalogue::kCategoryFileName);

  const std::string csv_text = platform::read_file(csv_file);
  CsvReader csv(csv_text);
  CsvReader::Row row;
  Faults faults{csv_file, err};
  if (!csv.next(row)) {
    if (csv.fault())
      faults.add(csv.fault()->line, csv.fault()->column, csv.fault()->reason);
    else
      faults.add(1, 1, "no header row");
    return 1;
  }
  const std::vector<const Column*> mapped = map_header(table, row, faults);
  if (faults.any) return 1;
  // A column the header leaves out starts as a new record's.
  std::vector<const Column*> unnamed;
  for (const Column& c : table.columns)
    if (std::find(mapped.begin(), mapped.end(), &c) == mapped.end()) unnamed.push_back(&c);
  std::size_t category_column = 1;  // where a category fault is placed
  for (std::size_t i = 0; i < mapped.size(); ++i)
    if (mapped[i] != nullptr && mapped[i]->offset == catalogue::kCatagoryOffset) category_column = i + 1;

  // The file stays open from here to the change. Its records are read once,
  // into the buffer the new records are then built in.
  std::optional<platform::RecordFile> file;
  std::string records;
  std::vector<std::string> old_names;  // the category list
  std::size_t old_count = 0;
  if (table.kind == TableKind::Categories) {
    old_names = catalogue::read_categories(target);
    old_count = old_names.size();
  } else {
    file = platform::RecordFile::open(target, table.record_size);
    old_count = file->count();
    // Room for the rows as well, taken before the read: growing a buffer
    // of this size later would copy it whole.
    const std::size_t first = options.append ? old_count : 0;
    records.reserve(std::max(old_count, first + csv_line_count(csv_text)) * table.record_size);
    file->append_range(records, 0, old_count);
  }
  std::vector<std::string> categories =
      table.kind == TableKind::Products ? catalogue::read_categories(catfile) : std::vector<std::string>{};
  const std::size_t listed_before = categories.size();

  const std::size_t first = options.append ? old_count : 0;  // where the rows go
  std::vector<std::string> fresh;  // category names
  std::size_t fresh_records = 0;
  std::size_t last_line = row.line;
  std::string raw;
  while (csv.next(row)) {
    last_line = row.line;
    if (row.cells.size() != mapped.size()) {
      faults.add(row.line, 1,
                 std::to_string(row.cells.size()) + " cells where the header names " + std::to_string(mapped.size()));
      continue;
    }
    if (table.kind == TableKind::Categories) {
      const std::optional<std::string> name =
          options.cp437 ? std::optional<std::string>(row.cells[0]) : utf8_to_cp437(row.cells[0]);
      if (!name)
        faults.add(row.line, 1, "a character with no code page 437 byte");
      else if (name->size() > catalogue::kCategoryLineLimit)
        faults.add(row.line, 1,
                   "text longer than its field (" + std::to_string(catalogue::kCategoryLineLimit) + " characters)");
      else if (name->find_first_of(std::string("\r\n\x1A", 3)) != std::string::npos)
        faults.add(row.line, 1, "a line break or end-of-file mark inside a category name");
      else
        fresh.push_back(*name);
      continue;
    }
    // Fields the row names overlay the record at its place (so bytes the
    // table does not show survive); the others start as a new record's.
    const std::size_t position = first + fresh_records;
    const std::size_t at = position * table.record_size;
    if (position < old_count)
      raw.assign(records, at, table.record_size);
    else
      raw.assign(table.new_record);
    for (const Column* c : unnamed) raw.replace(c->offset, c->size, table.new_record, c->offset, c->size);
    bool category_ok = true;
    for (std::size_t i = 0; i < mapped.size(); ++i) {
      if (const std::optional<std::string> reason = put_cell(*mapped[i], row.cells[i], options.cp437, raw)) {
        faults.add(row.line, i + 1, *reason);
        category_ok = category_ok && mapped[i]->offset != catalogue::kCatagoryOffset;
      }
    }
    // Every problem of the row is reported, the category's too.
    if (category_ok && table.kind == TableKind::Products) {
      const std::string cat = catalogue::get_text(raw, catalogue::kCatagoryOffset, catalogue::kCatagorySize);
      if (!listed(categories, cat)) {
        if (options.add_categories)
          categories.push_back(cat);
        else
          faults.add(row.line, category_column,
                     "category " + cat + " is not in " + std::string(catalogue::kCategoryFileName));
      }
    }
    if (at < records.size())
      records.replace(at, table.record_size, raw);
    else
      records += raw;
    ++fresh_records;
  }
  if (csv.fault()) faults.add(csv.fault()->line, csv.fault()->column, csv.fault()->reason);
  const std::size_t total = first + fresh.size() + fresh_records;
  const std::size_t most = table.kind == TableKind::Products ? catalogue::kMaxProducts : catalogue::kMaxRecords;
  if (table.kind != TableKind::Categories && total > most)
    faults.add(last_line, 1, "the file would hold " + std::to_string(total) + " records, " +
                                            std::to_string(most) + " at most");
  if (faults.any) return 1;

  if (table.kind == TableKind::Categories) {
    std::vector<std::string> names = options.append ? old_names : std::vector<std::string>{};
    names.insert(names.end(), fresh.begin(), fresh.end());
    write_categories(target, names);
    return 0;
  }
  // New categories first: products never name a category the list lacks.
  if (categories.size() != listed_before) write_categories(catfile, categories);

  // Without --append the rows are the whole file: records past them go.
  records.resize(total * table.record_size);
  if (table.kind == TableKind::Products) {
    // Item numbers follow positions, as the editor leaves them.
    for (std::size_t i = 0; i < total; ++i)
      catalogue::put_int16(records, i * table.record_size + catalogue::kItemnrOffset, catalogue::item_number(i));
  }
  // Only the bytes that differ go into the rollback journal.
  platform::change_all_or_nothing(*file, {platform::Patch{0, records}}, records.size());
  file->close();
  return 0;
}

}  // namespace korvcat
