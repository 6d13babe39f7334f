#include "korvcat/check_root.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <map>
#include <set>

#include "catalogue/category_list.hpp"
#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_file.hpp"
#include "catalogue/record_moves.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue/vendor_code.hpp"
#include "catalogue/vendor_file.hpp"
#include "catalogue/vendor_record.hpp"
#include "ctlfiles/export_settings.hpp"
#include "korvcat/tables.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"

namespace korvcat {

namespace {

struct Report {
  std::ostream& out;
  std::string_view under_way;  // a journal's finding while another program holds the root
  std::size_t count = 0;
  void at(const std::string& file, std::size_t record, const std::string& problem) {
    out << file << ':' << record << ": " << problem << '\n';
    ++count;
  }
  void file(const std::string& file, const std::string& problem) {
    out << file << ": " << problem << '\n';
    ++count;
  }
};

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Journals and temporary files a change that never finished left behind.
void check_leftovers(const std::string& dir, Report& report) {
  DIR* d = ::opendir(platform::host_path(dir).c_str());
  if (d == nullptr) return;
  std::set<std::string> names;
  while (const dirent* e = ::readdir(d)) names.insert(e->d_name);
  ::closedir(d);
  for (const std::string& n : names) {
    if (ends_with(n, "-journal") && !report.under_way.empty())
      report.file(dir + n, std::string(report.under_way));
    else if (ends_with(n, "-journal") || ends_with(n, ".korvtmp") || n.rfind(".korvnew-", 0) == 0)
      report.file(dir + n, "left over from a change that never finished");
  }
}

// The bytes of a record file; false (after a report) when it cannot be read.
bool read_whole(const std::string& name, std::size_t record_size, std::string& bytes, Report& report) {
  if (!platform::file_exists(name)) {
    report.file(name, "missing");
    return false;
  }
  try {
    bytes = platform::read_file(name);
  } catch (const platform::RuntimeError& e) {
    report.file(name, std::string("cannot be read: ") + e.what());
    return false;
  }
  if (bytes.size() % record_size != 0)
    report.at(name, bytes.size() / record_size,
              "a partial record of " + std::to_string(bytes.size() % record_size) + " bytes at the end");
  return true;
}

void check_texts(const Table& table, const std::string& name, std::string_view raw, std::size_t n, Report& report) {
  for (const Column& c : table.columns) {
    if (c.kind == catalogue::FieldKind::Text && raw.substr(c.offset, c.size).find('\0') == std::string_view::npos)
      report.at(name, n, std::string(c.name) + " has no terminating zero");
    if (c.kind == catalogue::FieldKind::Bytes && raw.substr(c.offset, c.size) != catalogue::kFormatStampText)
      report.at(name, n, "version stamp is not V 1.20");
  }
}

// The texts of a vendor record, as check_texts for the other files.
void check_vendor_texts(const std::string& name, std::string_view raw, std::size_t n, Report& report) {
  for (const auto& f : catalogue::kVendorFields) {
    if (f.kind == catalogue::FieldKind::Text && raw.substr(f.offset, f.size).find('\0') == std::string_view::npos)
      report.at(name, n, std::string(f.name) + " has no terminating zero");
  }
}

void check_vendor(const std::string& fpath, Report& report) {
  check_leftovers(fpath, report);
  const std::string catfile = fpath + std::string(catalogue::kCategoryFileName);
  std::vector<std::string> categories;
  if (!platform::file_exists(catfile)) {
    report.file(catfile, "missing");
  } else {
    try {
      categories = catalogue::read_categories(catfile);
    } catch (const platform::RuntimeError& e) {
      report.file(catfile, std::string("cannot be read: ") + e.what());
    }
  }

  for (const Table& table : record_tables()) {
    const std::string name = fpath + std::string(table.file_name);
    std::string bytes;
    if (!read_whole(name, table.record_size, bytes, report)) continue;
    std::set<std::string> missing;
    const std::size_t count = bytes.size() / table.record_size;
    // Record numbers are 16-bit: the editor and the store reach no record
    // past the last one a number can name.
    if (count > catalogue::kMaxRecords)
      report.file(name, "holds " + std::to_string(count) + " records, more than the " +
                            std::to_string(catalogue::kMaxRecords) + " a file can hold");
    for (std::size_t n = 0; n < count; ++n) {
      const std::string_view raw = std::string_view(bytes).substr(n * table.record_size, table.record_size);
      check_texts(table, name, raw, n, report);
      if (table.kind == TableKind::Products) {
        const std::string cat = catalogue::get_text(raw, catalogue::product_field::catagory);
        if (!catalogue::valid_cat(categories, cat) && missing.insert(platform::upcase(cat)).second)
          report.at(name, n, "category " + cat + " is not in " + std::string(catalogue::kCategoryFileName));
        const std::int16_t itemnr = catalogue::get_int16(raw, catalogue::product_field::itemnr);
        if (n < catalogue::kMaxRecords && itemnr != catalogue::item_number(n))
          report.at(name, n, "item number " + std::to_string(itemnr) + " out of order (" +
                                 std::to_string(catalogue::item_number(n)) + " expected)");
      }
      if (table.kind == TableKind::Shippers) {
        for (const auto* w : {&catalogue::shipper_field::weighta, &catalogue::shipper_field::weightb})
          if (catalogue::get_single(raw, *w) == 0.0f)
            report.at(name, n, "shipper weight of 0 in " + std::string(w->name));
      }
    }
  }
}

// A directory of the settings as qtxexp, started in the data root, finds it.
std::string from_root(const std::string& korvdir, const std::string& path) {
  const bool relative = !platform::drive_letter(path) && path.front() != '/';
  return relative ? korvdir + path : path;
}

// Transactions hold bank details: their folder and daily.txt are the
// owner's alone.
void check_readable_by_all(const std::string& name, Report& report) {
  struct stat st {};
  if (::stat(platform::host_path(name).c_str(), &st) == 0 && (st.st_mode & S_IROTH) != 0)
    report.file(name, "can be read by all users, and it holds bank details (chmod o-r)");
}

void check_controls(const std::string& korvdir, Report& report) {
  const std::string qtx = korvdir + "qtx.ctl";
  if (!platform::file_exists(qtx)) return;
  const ctlfiles::ExportSettingsRead read = ctlfiles::read_export_settings(platform::host_path(qtx));
  if (read.status != ctlfiles::ExportSettingsStatus::Ok) {
    report.file(qtx, std::string(read.message()) + (read.detail.empty() ? "" : " (" + read.detail + ")"));
    return;
  }
  check_readable_by_all(from_root(korvdir, read.settings.dbf_path), report);
  check_readable_by_all(from_root(korvdir, read.settings.xtrn_path) + "daily.txt", report);
}

}  // namespace

std::size_t check_root(std::string_view korvdir_view, const std::vector<std::string>& wanted, std::ostream& out,
                       std::string_view under_way) {
  Report report{out, under_way};
  const std::string korvdir(korvdir_view);
  check_leftovers(korvdir, report);
  check_controls(korvdir, report);
  const std::string vnd = catalogue::vendor_file_name(korvdir);
  std::string bytes;
  if (!read_whole(vnd, catalogue::kVendorSize, bytes, report)) return report.count;
  if (bytes.size() < catalogue::kVendorSize) {
    report.file(vnd, "no header record");
    return report.count;
  }
  if (bytes.substr(0, catalogue::kFormatStampText.size()) != catalogue::kFormatStampText)
    report.at(vnd, 0, "header does not start with the format stamp V 1.20");
  std::map<std::string, std::size_t> seen;
  std::set<std::string> found;
  for (std::size_t n = 1; (n + 1) * catalogue::kVendorSize <= bytes.size(); ++n) {
    const std::string_view raw = std::string_view(bytes).substr(n * catalogue::kVendorSize, catalogue::kVendorSize);
    const catalogue::vendors v = catalogue::vendors::decode(raw);
    if (!v.is_vendor()) continue;
    check_vendor_texts(vnd, raw, n, report);
    const std::string code = v.code();
    if (!catalogue::valid_vendor_code(code)) {
      report.at(vnd, n, "code does not decrypt to a plain DOS directory name");
      continue;
    }
    const std::string key = platform::upcase(code);
    if (const auto it = seen.find(key); it != seen.end()) {
      report.at(vnd, n, "code " + code + " already used by record " + std::to_string(it->second));
      continue;
    }
    seen[key] = n;
    bool chosen = wanted.empty();
    for (const std::string& w : wanted) chosen = chosen || platform::upcase(w) == key;
    if (!chosen) continue;
    found.insert(key);
    const std::string fpath = catalogue::vendor_dir(korvdir, code);
    if (!platform::is_directory(fpath))
      report.file(fpath, "vendor directory missing");
    else
      check_vendor(fpath, report);
  }
  for (const std::string& w : wanted)
    if (found.count(platform::upcase(w)) == 0) report.file(vnd, "no vendor " + w);
  return report.count;
}

}  // namespace korvcat
