#pragma once
// The one list of the files of a vendor directory that the editor and the
// store share, with what every reader needs of each: the file set binds
// their names and makes the missing ones for a new vendor, the editor's
// start plays back their journals, New Vendor takes over a directory that
// holds them all, korvcat shows them as tables and checks them, and the
// menu bar offers their lists and sorts.
//
// A new kind of file is its record header (record, descriptor table, new
// record), one row here and its screen file, which the editor's command
// table binds to the row's code (docs/toolkit.md, "Adding a record file,
// start to end").
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/category_list.hpp"
#include "catalogue/file_set.hpp"
#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_file.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/record_codec.hpp"
#include "catalogue/record_moves.hpp"
#include "catalogue/ship_pay_files.hpp"
#include "catalogue/shipper_record.hpp"
#include "platform/text_file.hpp"
#include "storage/record_file.hpp"

namespace catalogue {

// Which file a row is, for the few readers that treat one kind apart (the
// product numbers, the category list's text lines).
enum class FileKind { Products, Categories, Shippers, Paymethods };

// An item the file brings to the editor's menu bar: its text (a tilde pair
// marks the hot letter) and the command code it returns; no text, no item.
struct FileMenuItem {
  std::string_view text{};
  int code = 0;
};

// The file's place in the menu bar: a bar item of its own, or (no bar
// text) its items go on the bar item of the file before it in the list.
struct FileMenu {
  std::string_view bar{};
  char hot = 0;         // Alt + this letter opens the bar item
  FileMenuItem edit{};  // its list and form
  FileMenuItem sort{};  // its Sort
};

struct CatalogueFile {
  FileKind kind;
  std::string_view name;       // korvcat's name of it as a table
  std::string_view file_name;  // in the vendor directory
  // The member of the file set that holds its name once bound; nullptr: a
  // file the set names from fpath alone (file_in).
  std::string VendorFiles::*bound = nullptr;
  std::size_t record_size = 0;  // 0: a text file, one line a record
  std::span<const FieldLayout> fields{};  // korvcat's columns, in record order
  std::size_t most_records = kMaxRecords;
  // A new record's bytes (korvcat's rows start from them, and so does the
  // record Ins makes in a list of names); nullptr for a text file.
  std::string (*new_record)() = nullptr;
  // What a new vendor's file holds when the data root has no template.
  std::string (*first_content)() = nullptr;
  std::string_view template_name{};  // in the data root, copied for a new vendor; empty: none
  void (*sort)(std::string_view file) = nullptr;  // its menu Sort; nullptr: none
  FileMenu menu{};
};

// A line of the category list holds what a product's category field holds,
// and reads up to kCategoryLineLimit characters of a longer line.
inline constexpr std::array<FieldLayout, 1> kCategoryLineLayout = {
    FieldLayout{product_field::catagory.name, FieldKind::Text, 0, kCategoryLineLimit + 1, {}}};

inline constexpr CatalogueFile kProductFile{
    .kind = FileKind::Products,
    .name = "products",
    .file_name = kProductFileName,
    .bound = &VendorFiles::prodfile,
    .record_size = kProductSize,
    .fields = schema::kLayoutOf<kProductFields>,
    .most_records = kMaxProducts,
    .new_record = [] { return new_product(0).encode(); },
    .first_content = [] { return new_product(1).encode(); },
    .sort = SortProduct,
    .menu = {" ~P~roducts ", 'P', {" ~E~dit Products     ", 201}, {" ~S~ort Products     ", 202}},
};

inline constexpr CatalogueFile kCategoryFile{
    .kind = FileKind::Categories,
    .name = "categories",
    .file_name = kCategoryFileName,
    .bound = &VendorFiles::catfile,
    .fields = kCategoryLineLayout,
    .first_content = [] { return platform::join_crlf({std::string(kDefaultCategory)}); },
    .menu = {{}, 0, {" Edit ~C~ategories   ", 203}, {}},
};

inline constexpr CatalogueFile kShipperFile{
    .kind = FileKind::Shippers,
    .name = "shippers",
    .file_name = kShipperFileName,
    .bound = &VendorFiles::shipfile,
    .record_size = kShipperSize,
    .fields = schema::kLayoutOf<kShipperFields>,
    .new_record = [] { return new_shipper().encode(); },
    .first_content = [] { return new_shipper().encode(); },
    .template_name = "default.shp",
    .sort = Sortshippers,
    .menu = {" ~S~hippers ", 'S', {" ~E~dit Shippers      ", 101}, {" ~S~ort Shippers      ", 102}},
};

inline constexpr CatalogueFile kPaymethodFile{
    .kind = FileKind::Paymethods,
    .name = "paymethods",
    .file_name = kPaymethodFileName,
    .bound = &VendorFiles::payfile,
    .record_size = kPaymethodSize,
    .fields = schema::kLayoutOf<kPaymethodFields>,
    .new_record = [] { return new_paymethod().encode(); },
    .first_content = [] { return new_paymethod(kDefaultPaymentMethod).encode(); },
    .template_name = "default.pay",
    .sort = Sortpaymeth,
    .menu = {" Pay ~M~ethods ", 'M', {" ~E~dit Pay Methods ", 301}, {" ~S~ort Pay Methods ", 302}},
};

// In the order the menu bar and korvcat's help show them.
inline constexpr std::array kCatalogueFiles = {&kProductFile, &kCategoryFile, &kShipperFile, &kPaymethodFile};

// The file's name in the set: the bound member, or fpath + its file name
// (empty while the set names no directory).
std::string file_in(const VendorFiles& files, const CatalogueFile& file);

// Opens the record file of `file` in the set.
storage::RecordFile open_in(const VendorFiles& files, const CatalogueFile& file);

// Writes a new record (file.new_record) at `position` (0 to count; count
// appends), moving the records from there up one place.
void insert_new_record(storage::RecordFile& records, const CatalogueFile& file, std::size_t position);

// The row korvcat calls `name`; nullptr when none does.
const CatalogueFile* catalogue_file_named(std::string_view name);

}  // namespace catalogue
