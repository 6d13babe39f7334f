#pragma once
// The vendor file koraven.vnd in the data root: record 0 is the header, the
// records after it are the vendors in the order they were created. Every
// operation opens the file, does its work and closes it again, except through
// VendorFile, which the vendor pick list keeps open while it reads.
//
// A vendor file of zero length is a run-time error: every scan reads the
// header record before it looks for the end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/vendor_record.hpp"
#include "storage/record_file.hpp"

namespace catalogue {

struct VendorFiles;

inline constexpr std::string_view kVendorFileName = "koraven.vnd";

// The scramble code of the single-catalogue vendor written together with a
// new vendor file: the same in every installation.
inline constexpr std::int16_t kProductsScramble = 23;

// The single catalogue's vendor: its name in the vendor file and in its
// greeting, the code it is chosen by, and its directory below the root.
inline constexpr std::string_view kProductsName = "Products";
inline constexpr std::string_view kProductsGreeting = "PRODUCTS";
inline constexpr std::string_view kProductsCode = "Products";
inline constexpr std::string_view kProductsDir = "products";

// korvdir + "koraven.vnd".
std::string vendor_file_name(std::string_view korvdir);

// The vendor's directory: korvdir + code + separator (korvdir's own
// separator, so a host-style root gives host-style names).
std::string vendor_dir(std::string_view korvdir, std::string_view code);

// One line of the vendor list: the unscrambled code and the name.
struct VendorEntry {
  std::string code;
  std::string name;
};

// A vendor found by code: its record number (1 or more) and the record.
struct FoundVendor {
  std::size_t number = 0;
  vendors record;
};

class VendorFile {
 public:
  static VendorFile open(std::string_view korvdir);

  std::size_t count() const { return file_.count(); }  // header included
  vendors read(std::size_t number) const;
  void write(std::size_t number, const vendors& record);
  void append(const vendors& record);
  // Vendor `number` leaves the file: the records after it move down one
  // place and the file is cut by one record.
  void remove(std::size_t number);

  // Codes compared in upper case; the first match from record 0 on wins.
  std::optional<FoundVendor> find(std::string_view code) const;
  // Records 1 to n as (code, name), in file order.
  std::vector<VendorEntry> list() const;
  // Any record with a stored code.
  bool any_vendor() const;
  // The last record of the file (the header when there is no vendor).
  vendors last() const;

  void close() { file_.close(); }

 private:
  explicit VendorFile(storage::RecordFile file) : file_(std::move(file)) {}
  std::vector<vendors> read_all() const;
  storage::RecordFile file_;
};

// Creates koraven.vnd anew with its header record. In single-catalogue mode
// (`fullversion` false) it also writes the single-catalogue vendor, makes its
// directory and default file set, and binds `files` to it.
void create_vendor_file(std::string_view korvdir, bool fullversion, VendorFiles& files);

bool valid_vendors(std::string_view korvdir);

// One-shot forms of the VendorFile operations (open, act, close).
std::vector<VendorEntry> read_vendors(std::string_view korvdir);
std::optional<FoundVendor> find_vendor(std::string_view korvdir, std::string_view code);
void append_vendor(std::string_view korvdir, const vendors& record);
void rewrite_vendor(std::string_view korvdir, std::size_t number, const vendors& record);
void remove_vendor(std::string_view korvdir, std::size_t number);

// Single-catalogue mode with a vendor file that holds no vendor: makes
// korvdir + "products" and its default file set (binding `files` to it),
// then appends the vendor scrambled with the clock's seconds.
void make_vendor_prod(std::string_view korvdir, VendorFiles& files);

}  // namespace catalogue
