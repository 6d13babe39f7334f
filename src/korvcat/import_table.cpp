#include "korvcat/import_table.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "catalogue/category_list.hpp"
#include "catalogue/product_file.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/record_moves.hpp"
#include "catalogue/root_lock.hpp"
#include "korvcat/catalogue_io.hpp"
#include "platform/cp437_from_utf8.hpp"
#include "platform/csv.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/link_target.hpp"
#include "platform/text.hpp"
#include "platform/text_file.hpp"
#include "storage/record_file.hpp"
#include "storage/staged_change.hpp"

namespace korvcat {

using platform::CsvReader;

namespace {

// The product field a category name goes in (the category list's lines
// take its name too).
constexpr const auto& kCategory = catalogue::product_field::catagory;

struct Faults {
  const std::string& file;
  std::ostream& err;
  bool any = false;
  void add(std::size_t line, std::size_t column, const std::string& reason) {
    err << file << ':' << line << ':' << column << ": " << reason << '\n';
    any = true;
  }
  // A fault of one cell, named by its column as well as its place.
  void add(std::size_t line, std::size_t column, std::string_view name, const std::string& reason) {
    err << file << ':' << line << ':' << column << " (" << name << "): " << reason << '\n';
    any = true;
  }
};

// The columns a header must name: every one, except the item number, which
// an import sets from the record's place.
bool must_be_named(const Table& table, const Column& c) {
  return !(table.kind == TableKind::Products && c.offset == catalogue::product_field::itemnr.offset);
}

// The columns of the table the header leaves out, in table order.
std::vector<std::string_view> missing_columns(const Table& table, const std::vector<const Column*>& mapped) {
  std::vector<std::string_view> out;
  for (const Column& c : table.columns)
    if (must_be_named(table, c) && std::find(mapped.begin(), mapped.end(), &c) == mapped.end())
      out.push_back(c.name);
  return out;
}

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

// The rows after the header, and what every pass over them needs.
struct Rows {
  const Table& table;
  std::string_view csv_text;
  const std::vector<const Column*>& mapped;  // the column of each cell
  // The bytes of the columns no cell names, as (offset, length) spans with
  // neighbours joined: a new record's bytes are copied there.
  std::vector<std::pair<std::size_t, std::size_t>> unnamed;
  std::size_t category_column = 1;           // where a category fault is placed
  const ImportOptions& options;
  std::size_t from = 0;   // the first record made
  std::size_t first = 0;  // where the rows go
};

// About 256 KB of records at a time: the pieces stay in the processor cache.
constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

using Emit = std::function<void(std::uint64_t offset, std::string_view records, std::string_view old_records)>;

// What one pass shares while it makes records: the piece being filled, the
// file's records at the piece's place, and where the next record goes.
struct Pass {
  const Rows& rows;
  const storage::RecordFile& file;
  std::vector<std::string>& categories;
  Faults& faults;
  const Emit& emit;
  std::size_t size;       // of one record
  std::size_t old_count;  // records the file holds
  std::size_t per_piece;  // records in a full piece
  std::string piece;
  std::string old;  // the file's records at the piece's place
  std::size_t piece_first;
  std::size_t position;

  Pass(const Rows& r, const storage::RecordFile& f, std::vector<std::string>& cats, Faults& fs, const Emit& e)
      : rows(r), file(f), categories(cats), faults(fs), emit(e), size(r.table.record_size), old_count(f.count()),
        per_piece(std::max<std::size_t>(1, kPieceBytes / size)), piece_first(r.from), position(r.from) {
    piece.reserve(per_piece * size);
    start_piece();
  }

  // --- writing pieces ---

  void start_piece() {
    piece.clear();
    old.clear();
    if (piece_first < old_count) file.append_range(old, piece_first, std::min(per_piece, old_count - piece_first));
  }

  // The next record, as the file holds it or as a new one: its offset in the piece.
  std::size_t next_record() {
    const std::size_t at = piece.size();
    if (position < old_count)
      piece.append(old, (position - piece_first) * size, size);
    else
      piece.append(rows.table.new_record);
    return at;
  }

  void done_record(std::size_t at) {
    if (rows.table.kind == TableKind::Products)
      catalogue::put_int16(piece, at + catalogue::product_field::itemnr.offset, catalogue::item_number(position));
    ++position;
    if (position - piece_first == per_piece) {
      emit(piece_first * size, piece, old);
      piece_first = position;
      start_piece();
    }
  }

  void finish() {
    if (!piece.empty()) emit(piece_first * size, piece, old);
  }
};

// --- reading rows ---

bool row_fits(const Rows& rows, const CsvReader::Row& row, Faults& faults) {
  if (row.cells.size() == rows.mapped.size()) return true;
  faults.add(row.line, 1,
             std::to_string(row.cells.size()) + " cells where the header names " + std::to_string(rows.mapped.size()));
  return false;
}

// --- checking cells ---

// Puts the row's cells into the record at `at`, reporting each cell that
// does not fit; false when the category cell is one of them.
bool put_cells(Pass& pass, const CsvReader::Row& row, std::size_t at) {
  const Table& table = pass.rows.table;
  char* record = pass.piece.data() + at;
  for (const auto& [offset, length] : pass.rows.unnamed)
    std::memcpy(record + offset, table.new_record.data() + offset, length);
  bool category_ok = true;
  for (std::size_t i = 0; i < pass.rows.mapped.size(); ++i) {
    const Column& c = *pass.rows.mapped[i];
    // A blank cell where a number belongs, as a spreadsheet leaves an
    // empty one: the value a new record has, as for a missing column.
    if (row.cells[i].empty() && c.kind != catalogue::FieldKind::Text) {
      std::memcpy(record + c.offset, table.new_record.data() + c.offset, c.size);
      continue;
    }
    if (const std::optional<std::string> reason = put_cell(c, row.cells[i], pass.rows.options.cp437, pass.piece, at)) {
      pass.faults.add(row.line, i + 1, c.name, *reason);
      category_ok = category_ok && c.offset != kCategory.offset;
    }
  }
  return category_ok;
}

void check_category(Pass& pass, const CsvReader::Row& row, std::size_t at) {
  const std::string cat = catalogue::get_text(pass.piece, at + kCategory.offset, kCategory.size);
  if (listed(pass.categories, cat)) return;
  if (pass.rows.options.add_categories)
    pass.categories.push_back(cat);
  else
    pass.faults.add(row.line, pass.rows.category_column, kCategory.name,
                    "category " + cat + " is not in " + std::string(catalogue::kCategoryFileName) +
                        " (--add-categories adds it)");
}

// --- building a record ---

void build_record(Pass& pass, const CsvReader::Row& row) {
  const std::size_t at = pass.next_record();
  const bool category_ok = put_cells(pass, row, at);
  // Every problem of the row is reported, the category's too.
  if (category_ok && pass.rows.table.kind == TableKind::Products) check_category(pass, row, at);
  pass.done_record(at);
}

// One pass over the rows: each row made into the record at its place, and
// the records from `rows.from` on handed to `emit` in pieces of whole
// records, in order. A row overlays the record the file holds at its place
// (so bytes the table does not show survive); the columns it leaves out
// start as a new record's. Products before `rows.first` (the records an
// append keeps) are handed over too, with their item numbers, which follow
// positions as the editor leaves them.
struct Built {
  std::size_t made = 0;       // rows made into records
  std::size_t last_line = 1;  // where the last row starts
};
Built build_records(const Rows& rows, const storage::RecordFile& file, std::vector<std::string>& categories,
                    Faults& faults, const Emit& emit) {
  Pass pass(rows, file, categories, faults, emit);
  while (pass.position < rows.first) pass.done_record(pass.next_record());
  CsvReader csv(rows.csv_text);
  CsvReader::Row row;
  csv.next(row);  // the header
  Built built;
  while (csv.next(row)) {
    built.last_line = row.line;
    if (!row_fits(rows, row, faults)) continue;
    build_record(pass, row);
    ++built.made;
  }
  if (csv.fault()) faults.add(csv.fault()->line, csv.fault()->column, csv.fault()->reason);
  pass.finish();
  return built;
}

// The categories the products of `prodfile` name, each once (letter case
// aside, as the store compares them).
std::vector<std::string> categories_in_use(const std::string& prodfile) {
  std::map<std::string, std::string> used;  // by its upper case
  const storage::RecordFile file = storage::RecordFile::open(prodfile, catalogue::kProductSize);
  catalogue::scan_records(file, [&](std::string_view record, std::size_t) {
    const std::string cat = catalogue::get_text(record, kCategory);
    used.try_emplace(platform::upcase(cat), cat);
  });
  std::vector<std::string> out;
  for (const auto& entry : used) out.push_back(entry.second);
  return out;
}

// What an import did, for its one line: "ACME products: 5 records, were 4".
struct Counts {
  std::size_t now = 0, before = 0;
  std::size_t categories_now = 0, categories_before = 0;  // when it listed new ones
};

// A CSV of no rows (a header saved alone, a file cut short) would leave a
// file that holds records with none: that takes --allow-empty.
void refuse_emptying(std::size_t now, std::size_t before, std::string_view code, const Table& table,
                     const ImportOptions& options, Faults& faults) {
  if (now > 0 || before == 0 || options.allow_empty) return;
  faults.add(1, 1,
             "no rows: " + std::string(code) + " " + std::string(table.name) +
                 " would be left with no records, where it holds " + std::to_string(before) +
                 " (--allow-empty empties it)");
}

void say_done(std::ostream& out, std::string_view code, const Table& table, const Counts& counts) {
  out << code << ' ' << table.name << ": " << counts.now << (counts.now == 1 ? " record" : " records")
      << ", were " << counts.before;
  if (counts.categories_now != counts.categories_before)
    out << "; categories: " << counts.categories_now << ", were " << counts.categories_before;
  out << '\n';
}

int import_categories(std::string_view code, const Table& table, const std::string& target,
                      const std::string& prodfile, std::string_view csv_text, const ImportOptions& options,
                      Faults& faults, Counts& counts) {
  CsvReader csv(csv_text);
  CsvReader::Row row;
  csv.next(row);  // the header
  const std::vector<std::string> old_names = catalogue::read_categories(target);
  std::vector<std::string> names = options.append ? old_names : std::vector<std::string>{};
  while (csv.next(row)) {
    if (row.cells.size() != 1) {
      faults.add(row.line, 1, std::to_string(row.cells.size()) + " cells where the header names 1");
      continue;
    }
    const std::optional<std::string> name =
        options.cp437 ? std::optional<std::string>(row.cells[0]) : platform::utf8_to_cp437(row.cells[0]);
    if (!name)
      faults.add(row.line, 1, kCategory.name, platform::why_not_cp437(row.cells[0]));
    else if (name->size() > catalogue::kCategoryLineLimit)
      faults.add(row.line, 1, kCategory.name,
                 "text longer than its field (" + std::to_string(catalogue::kCategoryLineLimit) + " characters)");
    else if (name->find_first_of(std::string("\r\n\x1A", 3)) != std::string::npos)
      faults.add(row.line, 1, kCategory.name, "a line break or end-of-file mark inside a category name");
    else
      names.push_back(*name);
  }
  if (csv.fault()) faults.add(csv.fault()->line, csv.fault()->column, csv.fault()->reason);
  // A list that drops a category products still name would leave them
  // naming one the store does not list.
  if (platform::file_exists(prodfile)) {
    for (const std::string& cat : categories_in_use(prodfile))
      if (!listed(names, cat))
        faults.add(1, 1, "category " + cat + " is named by products but missing from the rows");
  }
  refuse_emptying(names.size(), old_names.size(), code, table, options, faults);
  if (faults.any) return 1;
  catalogue::catsave(target, names);
  counts.now = names.size();
  counts.before = old_names.size();
  return 0;
}

}  // namespace

int import_table(std::string_view korvdir, std::string_view code, const Table& table,
                 const std::string& csv_file, const ImportOptions& options, std::ostream& out, std::ostream& err) {
  const catalogue::RootLock lock = catalogue::lock_data_root(korvdir);
  if (lock.refused) throw catalogue::root_in_use("korvcat", korvdir, lock.holder);
  const std::string fpath = vendor_directory(korvdir, code);
  const std::string target = table_file(table, fpath);
  const std::string catfile = fpath + std::string(catalogue::kCategoryFileName);
  const std::string prodfile = fpath + std::string(catalogue::kProductFileName);
  // A change of the products that a kill cut short may have replaced the
  // category list with it: both are put back before either is read.
  if (platform::file_exists(prodfile))
    storage::recover_journal(platform::follow_links(platform::host_path(prodfile)), prodfile);

  const std::string csv_text = platform::read_file(csv_file);
  Faults faults{csv_file, err};
  CsvReader csv(csv_text);
  CsvReader::Row header;
  if (!csv.next(header)) {
    if (csv.fault())
      faults.add(csv.fault()->line, csv.fault()->column, csv.fault()->reason);
    else
      faults.add(1, 1, "no header row");
    return 1;
  }
  const std::vector<const Column*> mapped = map_header(table, header, faults);
  if (faults.any) return 1;
  if (!options.defaults) {
    const std::vector<std::string_view> missing = missing_columns(table, mapped);
    if (!missing.empty()) {
      std::string names;
      for (std::string_view m : missing) names += (names.empty() ? "" : ", ") + std::string(m);
      faults.add(header.line, 1,
                 "the header lacks " + std::string(missing.size() == 1 ? "the column " : "the columns ") + names +
                     " (--defaults gives them a new record's values)");
      return 1;
    }
  }
  Counts counts;
  if (table.kind == TableKind::Categories) {
    if (import_categories(code, table, target, prodfile, csv_text, options, faults, counts) != 0) return 1;
    say_done(out, code, table, counts);
    return 0;
  }

  Rows rows{table, csv_text, mapped, {}, 1, options};
  for (const Column& c : table.columns) {
    if (std::find(mapped.begin(), mapped.end(), &c) != mapped.end()) continue;
    if (!rows.unnamed.empty() && rows.unnamed.back().first + rows.unnamed.back().second == c.offset)
      rows.unnamed.back().second += c.size;
    else
      rows.unnamed.emplace_back(c.offset, c.size);
  }
  for (std::size_t i = 0; i < mapped.size(); ++i)
    if (mapped[i]->offset == kCategory.offset) rows.category_column = i + 1;

  // The file stays open from the first pass to the change. The new records
  // are made twice, a piece at a time, so they are never held whole: the
  // first pass checks every row and keeps the old bytes the change
  // replaces, the second writes the same records.
  storage::RecordFile file = storage::RecordFile::open(target, table.record_size);
  const std::size_t old_count = file.count();
  const std::size_t first = options.append ? old_count : 0;
  rows.first = first;
  rows.from = table.kind == TableKind::Products ? 0 : first;
  std::vector<std::string> categories =
      table.kind == TableKind::Products ? catalogue::read_categories(catfile) : std::vector<std::string>{};
  const std::size_t listed_before = categories.size();

  storage::StagedChange change(file);
  const Built built = build_records(rows, file, categories, faults,
                                    [&](std::uint64_t offset, std::string_view records, std::string_view old) {
                                      if (!faults.any) change.plan(offset, records, old);
                                    });
  const std::size_t total = first + built.made;
  const std::size_t most = table.most_records;
  if (total > most)
    faults.add(built.last_line, 1,
               "the file would hold " + std::to_string(total) + " records, " + std::to_string(most) + " at most");
  refuse_emptying(total, old_count, code, table, options, faults);
  if (faults.any) return 1;

  // New categories go with the records, in the same change: a kill leaves
  // both files old or both new.
  if (categories.size() != listed_before) change.replace_companion(catfile, platform::join_crlf(categories));
  if (change.begin(total * table.record_size)) {
    Faults again{csv_file, err};
    build_records(rows, file, categories, again,
                  [&](std::uint64_t offset, std::string_view records, std::string_view) {
                    change.write(offset, records);
                  });
    // Both passes read the same rows and records: a difference is a fault
    // of ours, and the change is rolled back.
    if (again.any) throw std::logic_error("the rows read differently the second time");
    change.commit();
  }
  file.close();
  counts.now = total;
  counts.before = old_count;
  counts.categories_now = categories.size();
  counts.categories_before = listed_before;
  say_done(out, code, table, counts);
  return 0;
}

}  // namespace korvcat
