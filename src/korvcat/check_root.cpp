/*
 * Walks a data root and writes one line per fault to the given stream, counting them as it goes.
 * The root's leftovers, qtx.ctl and the folders it names, and the sales ledger are checked first,
 * then the vendor file and each chosen vendor's directory: leftovers, category list and every
 * record table. One Report carries the stream, the count and the under_way text through every
 * check. A file that cannot be read is reported and passed over, so one bad file does not hide the
 * others' findings.
 */
#include "korvcat/check_root.hpp"

#include <sys/stat.h>

#include <array>
#include <map>
#include <optional>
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
#include "ledger/ledger_file.hpp"
#include "platform/dir_entries.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/others_access.hpp"
#include "platform/runtime_error.hpp"
#include "platform/shown_path.hpp"
#include "platform/text.hpp"

namespace korvcat {

namespace {

// A file named by a DOS path (a DOS data root, the folders of qtx.ctl) is
// shown with the Linux path it maps to.
struct Report {
  std::ostream& out;
  std::string_view under_way;  // a journal's finding while another program holds the root
  std::size_t count = 0;
  // `record` is the index of the record within the file, counted from 0. In the vendor file, 0 is
  // the header.
  void at(const std::string& file, std::size_t record, const std::string& problem) {
    out << platform::dos_and_linux(file) << ':' << record << ": " << problem << '\n';
    ++count;
  }
  void file(const std::string& file, const std::string& problem) {
    out << platform::dos_and_linux(file) << ": " << problem << '\n';
    ++count;
  }
};

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The names in a directory, sorted; none when it cannot be read.
std::set<std::string> names_in(const std::string& dir) {
  // A missing or unreadable directory yields no names, so it gives no leftover findings.
  try {
    const std::vector<std::string> names = platform::entry_names(dir);
    return {names.begin(), names.end()};
  } catch (const platform::RuntimeError&) {
    return {};
  }
}

// Journals and temporary files a change that never finished left behind.
void check_leftovers(const std::string& dir, Report& report) {
  for (const std::string& n : names_in(dir)) {
    // The journal test comes first, so a caller's under_way text replaces the leftover advice for
    // every journal. The .korvnew- test matches a prefix, not an ending.
    if (ends_with(n, "-journal") && !report.under_way.empty())
      report.file(dir + n, std::string(report.under_way));
    else if (ends_with(n, "-journal"))
      report.file(dir + n, "left over from a change that never finished; start korv_ed on this data root, "
                           "which puts the file's old records back and removes it");
    else if (ends_with(n, ".korvtmp"))
      report.file(dir + n, "left over from a change that never finished; the file it was to replace is whole: "
                           "delete it");
    else if (n.rfind(".korvnew-", 0) == 0)
      report.file(dir + n, "left over from a New Vendor that never finished; start korv_ed on this data root, "
                           "which removes it");
  }
}

// The bytes of a record file; false (after a report) when it cannot be read.
bool read_whole(const std::string& name, std::size_t record_size, std::string& bytes, Report& report) {
  if (!platform::file_exists(name)) {
    report.file(name, "missing; the editor and the store need it: restore it from a backup");
    return false;
  }
  try {
    bytes = platform::read_file(name);
  } catch (const platform::RuntimeError& e) {
    report.file(name, std::string("cannot be read: ") + e.what() + "; check its owner and mode");
    return false;
  }
  // Example: 100-byte records in a 250-byte file give a finding at record 2 of 50 stray bytes,
  // with truncate -s 200. It still returns true, so the whole records are checked.
  if (bytes.size() % record_size != 0)
    report.at(name, bytes.size() / record_size,
              "a partial record of " + std::to_string(bytes.size() % record_size) +
                  " bytes at the end; restore the file from a backup, or cut it to its whole records (truncate -s " +
                  std::to_string(bytes.size() - bytes.size() % record_size) + " " + platform::linux_path(name) +
                  ")");
  return true;
}

constexpr const char* kRetype = "; the store reads on past it: type the text again in korv_ed and save";

void check_texts(const Table& table, const std::string& name, std::string_view raw, std::size_t n, Report& report) {
  for (const Column& c : table.columns) {
    // A Text column must hold a zero somewhere within its width. A Bytes column must equal the
    // format stamp byte for byte.
    if (c.kind == catalogue::FieldKind::Text && raw.substr(c.offset, c.size).find('\0') == std::string_view::npos)
      report.at(name, n, std::string(c.name) + " has no terminating zero" + kRetype);
    if (c.kind == catalogue::FieldKind::Bytes && raw.substr(c.offset, c.size) != catalogue::kFormatStampText)
      report.at(name, n,
                "version stamp is not V 1.20; the store takes the record for another format: export the " +
                    std::string(table.name) + " with korvcat, write x560114 in its " + std::string(c.name) +
                    " cell and import them back");
  }
}

// The texts of a vendor record, as check_texts for the other files.
void check_vendor_texts(const std::string& name, std::string_view raw, std::size_t n, Report& report) {
  for (const auto& f : catalogue::kVendorFields) {
    if (f.kind == catalogue::FieldKind::Text && raw.substr(f.offset, f.size).find('\0') == std::string_view::npos)
      report.at(name, n, std::string(f.name) + " has no terminating zero" + kRetype);
  }
}

// Only the method, the two prices and the two weights are compared with the editor's new shipper;
// its other fields are ignored.
bool is_new_shipper(std::string_view raw) {
  const catalogue::shippers s = catalogue::shippers::decode(raw);
  const catalogue::shippers fresh = catalogue::new_shipper();
  return s.method == fresh.method && s.pricea == fresh.pricea && s.priceb == fresh.priceb &&
         s.weighta == fresh.weighta && s.weightb == fresh.weightb;
}

void check_vendor(const std::string& fpath, Report& report) {
  check_leftovers(fpath, report);
  const std::string catfile = fpath + std::string(catalogue::kCategoryFileName);
  // The category list is read before the tables because the product checks compare against it.
  // When it is missing or unreadable, the list stays empty and the products are checked against
  // that.
  std::vector<std::string> categories;
  if (!platform::file_exists(catfile)) {
    report.file(catfile, "missing; the editor and the store need it: restore it from a backup");
  } else {
    try {
      categories = catalogue::read_categories(catfile);
    } catch (const platform::RuntimeError& e) {
      report.file(catfile, std::string("cannot be read: ") + e.what() + "; check its owner and mode");
    }
  }

  for (const Table& table : record_tables()) {
    const std::string name = fpath + std::string(table.file_name);
    std::string bytes;
    if (!read_whole(name, table.record_size, bytes, report)) continue;
    // Holds the upcased categories already reported, so each unlisted category is reported once
    // per file, at its first product.
    std::set<std::string> missing;
    const std::size_t count = bytes.size() / table.record_size;
    // Record numbers are 16-bit: the editor and the store reach no record
    // past the last one a number can name.
    if (count > catalogue::kMaxRecords)
      report.file(name, "holds " + std::to_string(count) + " records, more than the " +
                            std::to_string(catalogue::kMaxRecords) +
                            " a file can hold; the editor and the store reach only those: move the rest to another "
                            "vendor (korvcat export, then import)");
    for (std::size_t n = 0; n < count; ++n) {
      const std::string_view raw = std::string_view(bytes).substr(n * table.record_size, table.record_size);
      check_texts(table, name, raw, n, report);
      if (table.kind == TableKind::Products) {
        const std::string cat = catalogue::get_text(raw, catalogue::product_field::catagory);
        if (!catalogue::valid_cat(categories, cat) && missing.insert(platform::upcase(cat)).second)
          report.at(name, n, "category " + cat + " is not in " + std::string(catalogue::kCategoryFileName) +
                                 "; add it in Edit Categories, or give the product a listed one");
        const std::int16_t itemnr = catalogue::get_int16(raw, catalogue::product_field::itemnr);
        // Records past kMaxRecords are not compared, since no 16-bit number names their place.
        if (n < catalogue::kMaxRecords && itemnr != catalogue::item_number(n))
          report.at(name, n, "item number " + std::to_string(itemnr) + " out of order (" +
                                 std::to_string(catalogue::item_number(n)) +
                                 " expected); export the products with korvcat and import them back, which "
                                 "numbers them by place");
      }
      // A weight of 0 charges nothing by weight. The editor's own new
      // shipper ("New Shipper", all zeros) is left to the sysop to fill in.
      if (table.kind == TableKind::Shippers && !is_new_shipper(raw)) {
        // The loop runs over pointers to the two field descriptors, so w->name puts the column's
        // name into the message.
        for (const auto* w : {&catalogue::shipper_field::weighta, &catalogue::shipper_field::weightb})
          if (catalogue::get_single(raw, *w) == 0.0f)
            report.at(name, n, "shipper weight of 0 in " + std::string(w->name) +
                                   "; set it in Edit Shippers (the form stores 1 for 0)");
      }
    }
  }
}

// A directory of the settings as qtxexp, started in the data root, finds it.
std::string from_root(const std::string& korvdir, const std::string& path) {
  // Example: a path of "QTX\" becomes korvdir + "QTX\", while "C:\QTX\" or "/srv/qtx/" is kept as
  // it is.
  const bool relative = !platform::drive_letter(path) && path.front() != '/';
  return relative ? korvdir + path : path;
}

// Transactions hold bank details: their folders, daily.txt, daily.bad and
// the tables are for their owner alone.
void check_exposed(const std::string& name, const std::string& what, Report& report) {
  // exposure gives a description when other accounts can reach the file, and nothing otherwise.
  if (const std::optional<std::string> how = platform::exposure(platform::linux_path(name)))
    report.file(name, *how + "; " + what + " bank details");
}

void check_controls(const std::string& korvdir, Report& report) {
  const std::string qtx = korvdir + "qtx.ctl";
  if (!platform::file_exists(qtx)) return;
  const ctlfiles::ExportSettingsRead read = ctlfiles::read_export_settings(platform::host_path(qtx));
  // When the settings cannot be read, the folders they name are unknown, so the folder checks are
  // skipped after this one report.
  if (read.status != ctlfiles::ExportSettingsStatus::Ok) {
    report.file(qtx, std::string(read.message()) + (read.detail.empty() ? "" : " (" + read.detail + ")") +
                         "; qtxexp stops on it: correct it in korv_ed (Vendors, QTX.CTL)");
    return;
  }
  const std::string qtx_dir = from_root(korvdir, read.settings.xtrn_path);
  const std::string dbf_dir = from_root(korvdir, read.settings.dbf_path);
  check_exposed(qtx_dir, "its transactions hold", report);
  check_exposed(dbf_dir, "its tables hold", report);
  check_exposed(qtx_dir + "daily.txt", "it holds", report);
  check_exposed(qtx_dir + "daily.bad", "it holds", report);
  for (const std::string& n : names_in(dbf_dir))
    if (n.size() > 4 && platform::upcase(n.substr(n.size() - 4)) == ".DBF") check_exposed(dbf_dir + n, "it holds", report);
}

// The sales ledger: lines korvsales cannot count, and a mode that lets
// other accounts in.
void check_ledger(const std::string& korvdir, Report& report) {
  const std::string name = korvdir + std::string(ledger::kLedgerFileName);
  std::optional<std::string> text;
  try {
    text = ledger::read_ledger(name);
  } catch (const platform::RuntimeError& e) {
    report.file(name, std::string("cannot be read: ") + e.what());
    return;
  }
  if (!text) return;  // no export run has written one yet
  struct stat st {};
  // 077 covers the group and other bits. If stat fails, the mode check is skipped.
  if (::stat(platform::host_path(name).c_str(), &st) == 0 && (st.st_mode & 077) != 0)
    report.file(name, "other users can read or write it (chmod 600)");
  for (const ledger::DamagedLine& d : ledger::parse_ledger(*text).damaged)
    report.at(name, d.line, "not a ledger line (" + d.reason + "); korvsales does not count it");
}

}  // namespace

std::size_t check_root(std::string_view korvdir_view, const std::vector<std::string>& wanted, std::ostream& out,
                       std::string_view under_way) {
  Report report{out, under_way};
  const std::string korvdir(korvdir_view);
  // The root-level checks run before the vendor file is looked at, so they report even when there
  // are no vendors.
  check_leftovers(korvdir, report);
  check_controls(korvdir, report);
  check_ledger(korvdir, report);
  const std::string vnd = catalogue::vendor_file_name(korvdir);
  // A data root the editor has not been started on yet has no vendors:
  // korv_ed makes the vendor file at its first start.
  if (!platform::file_exists(vnd)) {
    // With no vendor file, each vendor asked for is reported as absent, and nothing more is
    // checked.
    for (const std::string& w : wanted)
      report.file(vnd, "no vendor " + w + ": there are no vendors yet (korv_ed makes this file at its first start)");
    return report.count;
  }
  std::string bytes;
  if (!read_whole(vnd, catalogue::kVendorSize, bytes, report)) return report.count;
  // read_whole returns true for a file with a partial record. A file shorter than one record has
  // no header to check.
  if (bytes.size() < catalogue::kVendorSize) {
    report.file(vnd, "no header record; the store and the editor cannot read it: restore it from a backup");
    return report.count;
  }
  if (bytes.substr(0, catalogue::kFormatStampText.size()) != catalogue::kFormatStampText)
    report.at(vnd, 0, "header does not start with the format stamp V 1.20; the store takes the file for another "
                      "format: restore it from a backup");
  std::map<std::string, std::size_t> seen;
  std::set<std::string> found;
  // Starts at 1 to skip the header and stops at the last whole record. Example: a file of 3.5
  // records visits n = 1 and 2.
  for (std::size_t n = 1; (n + 1) * catalogue::kVendorSize <= bytes.size(); ++n) {
    const std::string_view raw = std::string_view(bytes).substr(n * catalogue::kVendorSize, catalogue::kVendorSize);
    const catalogue::vendors v = catalogue::vendors::decode(raw);
    // Records that are not vendors by is_vendor get no checks at all.
    if (!v.is_vendor()) continue;
    check_vendor_texts(vnd, raw, n, report);
    const std::string code = v.code();
    if (!catalogue::valid_vendor_code(code)) {
      report.at(vnd, n, "code does not decrypt to a plain DOS directory name; neither the editor nor the store "
                        "finds its catalogue: delete the vendor in korv_ed and make it anew");
      continue;
    }
    // Codes are compared upcased. The first record with a code keeps it; later ones are reported
    // and not checked. Only valid codes enter `seen`.
    const std::string key = platform::upcase(code);
    if (const auto it = seen.find(key); it != seen.end()) {
      report.at(vnd, n, "code " + code + " already used by record " + std::to_string(it->second) +
                            "; both share one catalogue: delete one of them in korv_ed");
      continue;
    }
    seen[key] = n;
    // An empty list chooses every vendor. Otherwise the match ignores case.
    bool chosen = wanted.empty();
    for (const std::string& w : wanted) chosen = chosen || platform::upcase(w) == key;
    if (!chosen) continue;
    // `found` gathers the chosen codes that were met. A requested code whose record had an invalid
    // code never enters it, so the loop below reports it as not found too.
    found.insert(key);
    const std::string fpath = catalogue::vendor_dir(korvdir, code);
    if (!platform::is_directory(fpath))
      report.file(fpath, "vendor directory missing; restore it from a backup, or delete the vendor in korv_ed and "
                         "make it anew");
    else
      check_vendor(fpath, report);
  }
  for (const std::string& w : wanted)
    if (found.count(platform::upcase(w)) == 0)
      report.file(vnd, "no vendor " + w + "; korv_ed's vendor list shows the codes there are");
  return report.count;
}

}  // namespace korvcat
