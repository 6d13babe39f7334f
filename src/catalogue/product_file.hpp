#pragma once
// Operations on a vendor's product file koraven.cat: a plain sequence of
// Products records, position 0 first. A record's position is its place in
// the catalogue; item numbers follow positions after renumbering.
//
// renum_prod and SortProduct open and close the file themselves; the others
// work on the file the product list holds open. All of them change the file
// in place, in bulk.
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/product_record.hpp"
#include "platform/record_file.hpp"

namespace catalogue {

// Opens an existing product file.
platform::RecordFile open_products(std::string_view prodfile);

// Sets every record's itemnr to its position + 1.
void renum_prod(std::string_view prodfile);

// True when any record's category equals `name` without regard to case.
bool cat_in_prod(const platform::RecordFile& prodfile, std::string_view name);

// Sorts by the category padded with blanks to 35 characters followed by the
// description, in upper case, compared as unsigned bytes; equal keys keep
// their order. Renumbers the file afterwards.
void SortProduct(std::string_view prodfile);

// The sort key of one product record.
std::string product_sort_key(std::string_view raw);

// Opens a gap at `position` (0 to count) and writes a new product there,
// whose itemnr is the position counted from 0 (the moved records keep their
// numbers until the next renumbering). Returns the new record.
Products Insert_Product(platform::RecordFile& prodfile, std::size_t position);

// Removes the record at `position` (0 to count - 1); later records keep
// their item numbers until the next renumbering.
void Delete_Product(platform::RecordFile& prodfile, std::size_t position);

}  // namespace catalogue
