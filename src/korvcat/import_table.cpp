#include "korvcat/import_table.hpp"

#include <optional>
#include <vector>

#include "catalogue/category_list.hpp"
#include "catalogue/product_file.hpp"
#include "catalogue/record_moves.hpp"
#include "editor/editor_lock.hpp"
#include "korvcat/catalogue_io.hpp"
#include "korvcat/csv.hpp"
#include "korvcat/utf8.hpp"
#include "platform/files.hpp"
#include "platform/record_file.hpp"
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
std::vector<const Column*> map_header(const Table& table, const CsvRow& header, Faults& faults) {
  std::vector<const Column*> out;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const Column* c = find_column(table, header.cells[i]);
    if (c == nullptr) {
      faults.add(header.line, i + 1, "no column " + header.cells[i] + " in " + std::string(table.name));
    } else {
      for (const Column* seen : out)
        if (seen == c) faults.add(header.line, i + 1, "column " + header.cells[i] + " named twice");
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

  const CsvRead csv = read_csv(platform::read_file(csv_file));
  Faults faults{csv_file, err};
  if (csv.fault) {
    faults.add(csv.fault->line, csv.fault->column, csv.fault->reason);
    return 1;
  }
  if (csv.rows.empty()) {
    faults.add(1, 1, "no header row");
    return 1;
  }
  const std::vector<const Column*> mapped = map_header(table, csv.rows.front(), faults);
  if (faults.any) return 1;

  // The file stays open from here to the change: one read of the old records.
  std::optional<platform::RecordFile> file;
  std::string old_all;
  std::vector<std::string> old_names;  // the category list
  std::size_t old_count = 0;
  if (table.kind == TableKind::Categories) {
    old_names = catalogue::read_categories(target);
    old_count = old_names.size();
  } else {
    file = platform::RecordFile::open(target, table.record_size);
    old_count = file->count();
    old_all = file->read_range(0, old_count);
  }
  std::vector<std::string> categories =
      table.kind == TableKind::Products ? catalogue::read_categories(catfile) : std::vector<std::string>{};
  const std::size_t listed_before = categories.size();

  // Records are built in place in the new file's bytes, one row after another.
  std::vector<std::string> fresh;  // category names
  std::size_t fresh_records = 0;
  std::string new_all;
  std::string raw;
  if (table.kind != TableKind::Categories) {
    new_all.reserve(((options.append ? old_count : 0) + csv.rows.size()) * table.record_size);
    if (options.append) new_all = old_all;
  }
  for (std::size_t r = 1; r < csv.rows.size(); ++r) {
    const CsvRow& row = csv.rows[r];
    if (row.cells.size() != mapped.size()) {
      faults.add(row.line, 1,
                 std::to_string(row.cells.size()) + " cells where the header names " + std::to_string(mapped.size()));
      continue;
    }
    const std::size_t position = (options.append ? old_count : 0) + fresh.size() + fresh_records;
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
    if (!options.append && position < old_count)
      raw.assign(old_all, position * table.record_size, table.record_size);
    else
      raw.assign(table.new_record);
    for (const Column& c : table.columns) {
      bool named = false;
      for (const Column* m : mapped) named = named || m == &c;
      if (!named) raw.replace(c.offset, c.size, table.new_record, c.offset, c.size);
    }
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
        if (options.add_categories) {
          categories.push_back(cat);
        } else {
          std::size_t column = 1;
          for (std::size_t i = 0; i < mapped.size(); ++i)
            if (mapped[i] != nullptr && mapped[i]->offset == catalogue::kCatagoryOffset) column = i + 1;
          faults.add(row.line, column, "category " + cat + " is not in " + std::string(catalogue::kCategoryFileName));
        }
      }
    }
    new_all += raw;
    ++fresh_records;
  }
  const std::size_t total = (options.append ? old_count : 0) + fresh.size() + fresh_records;
  const std::size_t most = table.kind == TableKind::Products ? catalogue::kMaxProducts : catalogue::kMaxRecords;
  if (table.kind != TableKind::Categories && total > most)
    faults.add(csv.rows.back().line, 1, "the file would hold " + std::to_string(total) + " records, " +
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

  if (table.kind == TableKind::Products) {
    // Item numbers follow positions, as the editor leaves them.
    for (std::size_t i = 0; i * table.record_size < new_all.size(); ++i)
      catalogue::put_int16(new_all, i * table.record_size + catalogue::kItemnrOffset, catalogue::item_number(i));
  }
  catalogue::replace_records_from(*file, 0, old_all, new_all);
  file->close();
  return 0;
}

}  // namespace korvcat
