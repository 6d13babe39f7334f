/*
 * VendorFile wraps the vendor record file: record 0 is the header written by create_vendor_file,
 * and vendors follow from record 1. The free functions each open the file, do one job and close it
 * again. read_all reads record 0 on its own and then scans, and find, list, any_vendor and last
 * are built on it or on count. create_vendor_file writes the header, and outside the full version
 * it also writes the products vendor and makes its directory.
 */
#include "catalogue/vendor_file.hpp"

#include "catalogue/file_set.hpp"
#include "catalogue/record_moves.hpp"
#include "platform/clock.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/text.hpp"

namespace catalogue {

namespace {

std::string root_with_separator(std::string_view korvdir) { return platform::fixpath(korvdir); }

vendors products_vendor(std::string_view code, std::int16_t scramble) {
  vendors v;
  v.vendor_name = std::string(kProductsName);
  // The code is stored through set_code with the scramble value given by the caller.
  v.set_code(code, scramble);
  return v;
}

// Makes korvdir + "products" unless it is there and gives it its file set.
void make_products_dir(std::string_view korvdir, VendorFiles& files) {
  std::string dir = root_with_separator(korvdir) + std::string(kProductsDir);
  // An existing directory is reused; filecheck runs either way.
  if (!platform::is_directory(dir)) platform::make_dir(dir);
  filecheck(files, korvdir, vendor_dir(korvdir, kProductsDir), kProductsGreeting);
}

}  // namespace

std::string vendor_file_name(std::string_view korvdir) {
  return root_with_separator(korvdir) + std::string(kVendorFileName);
}

std::string vendor_dir(std::string_view korvdir, std::string_view code) {
  // The separator is the one the root itself uses, so the path keeps the root's style.
  return root_with_separator(korvdir) + std::string(code) + platform::separator_of(korvdir);
}

VendorFile VendorFile::open(std::string_view korvdir) {
  return VendorFile(storage::RecordFile::open(vendor_file_name(korvdir), kVendorSize));
}

vendors VendorFile::read(std::size_t number) const { return vendors::decode(file_.read(number)); }

void VendorFile::write(std::size_t number, const vendors& record) {
  file_.write(number, record.encode());
}

// As one change: a full disk part-way leaves no piece of a record at the end.
void VendorFile::append(const vendors& record) { insert_record(file_, file_.count(), record.encode()); }

// Goes through delete_record, so later vendors move down one number and a number past the end
// changes nothing.
void VendorFile::remove(std::size_t number) { delete_record(file_, number); }

std::vector<vendors> VendorFile::read_all() const {
  // Record 0 is read before the end is looked for: an empty vendor file is
  // the read-beyond-end run-time error, not an empty list.
  std::vector<vendors> all{read(0)};
  scan_records(file_, [&](std::string_view record, std::size_t number) {
    // Record 0 was read above, so the scan skips it.
    if (number > 0) all.push_back(vendors::decode(record));
  });
  return all;
}

std::optional<FoundVendor> VendorFile::find(std::string_view code) const {
  // Case is ignored on both sides. The number returned is the record's position in the file.
  const std::string wanted = platform::upcase(code);
  std::vector<vendors> all = read_all();
  for (std::size_t n = 0; n < all.size(); ++n)
    if (all[n].is_vendor() && platform::upcase(all[n].code()) == wanted)
      return FoundVendor{n, std::move(all[n])};
  return std::nullopt;
}

std::vector<VendorEntry> VendorFile::list() const {
  std::vector<vendors> all = read_all();
  std::vector<VendorEntry> entries;
  // Starts at 1 to skip the header, and unlike find it does not test is_vendor.
  for (std::size_t n = 1; n < all.size(); ++n)
    entries.push_back(VendorEntry{all[n].code(), all[n].vendor_name});
  return entries;
}

bool VendorFile::any_vendor() const {
  for (const vendors& v : read_all())
    if (v.is_vendor()) return true;
  return false;
}

vendors VendorFile::last() const {
  std::size_t n = count();
  // An empty file asks for record 0.
  return read(n == 0 ? 0 : n - 1);
}

void create_vendor_file(std::string_view korvdir, bool fullversion, VendorFiles& files) {
  storage::RecordFile file = storage::RecordFile::create(vendor_file_name(korvdir), kVendorSize);
  file.write(0, vendor_header().encode());
  if (!fullversion) {
    // The products vendor goes in as record 1, and its directory is made.
    file.write(1, products_vendor(kProductsCode, kProductsScramble).encode());
    make_products_dir(korvdir, files);
  }
  file.close();
}

bool valid_vendors(std::string_view korvdir) {
  VendorFile file = VendorFile::open(korvdir);
  bool any = file.any_vendor();
  file.close();
  return any;
}

std::vector<VendorEntry> read_vendors(std::string_view korvdir) {
  VendorFile file = VendorFile::open(korvdir);
  std::vector<VendorEntry> entries = file.list();
  file.close();
  return entries;
}

std::optional<FoundVendor> find_vendor(std::string_view korvdir, std::string_view code) {
  VendorFile file = VendorFile::open(korvdir);
  std::optional<FoundVendor> found = file.find(code);
  file.close();
  return found;
}

void append_vendor(std::string_view korvdir, const vendors& record) {
  VendorFile file = VendorFile::open(korvdir);
  file.append(record);
  file.close();
}

void rewrite_vendor(std::string_view korvdir, std::size_t number, const vendors& record) {
  VendorFile file = VendorFile::open(korvdir);
  file.write(number, record);
  file.close();
}

void remove_vendor(std::string_view korvdir, std::size_t number) {
  VendorFile file = VendorFile::open(korvdir);
  file.remove(number);
  file.close();
}

void make_vendor_prod(std::string_view korvdir, VendorFiles& files) {
  make_products_dir(korvdir, files);
  // The directory is made before the record is appended. The code is the products directory name,
  // and the scramble is the clock's current second.
  append_vendor(korvdir, products_vendor(kProductsDir,
                                         static_cast<std::int16_t>(platform::now().second)));
}

}  // namespace catalogue
