#pragma once
// Operations on a vendor's product file koraven.cat: a plain sequence of
// Products records, position 0 first. A record's position is its place in
// the catalogue; item numbers follow positions after renumbering.
//
// renum_prod and SortProduct open and close the file themselves; the others
// work on the file the product list holds open. All of them change the file
// in place, in bulk, and all or nothing (catalogue/record_moves.hpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/product_record.hpp"
#include "catalogue/record_moves.hpp"
#include "storage/record_file.hpp"

namespace catalogue {

// Positions are 16-bit: a catalogue holds at most as many products as any
// record file holds records.
inline constexpr std::size_t kMaxProducts = kMaxRecords;

// The item number of the product at `position`: position + 1, and never
// past the largest 16-bit number however long the file is.
std::int16_t item_number(std::size_t position);

// The file holds kMaxProducts products: Insert_Product would refuse.
bool product_file_full(const storage::RecordFile& prodfile);

// Opens an existing product file.
storage::RecordFile open_products(std::string_view prodfile);

// Sets every record's itemnr to its position + 1.
void renum_prod(std::string_view prodfile);

// True when any record's category equals `name` without regard to case.
bool cat_in_prod(const storage::RecordFile& prodfile, std::string_view name);

// Sorts by the category padded with blanks to 35 characters followed by the
// description, in upper case, compared as unsigned bytes; equal keys keep
// their order. Renumbers the file afterwards.
void SortProduct(std::string_view prodfile);

// The sort key of one product record.
std::string product_sort_key(std::string_view raw);

// Opens a gap at `position` (0 to count) and writes a new product there,
// whose itemnr is the position counted from 0 (the moved records keep their
// numbers until the next renumbering). Returns the new record. A full file
// (product_file_full) throws RecordFileFull and is left as it is.
Products Insert_Product(storage::RecordFile& prodfile, std::size_t position);

// Removes the record at `position` (0 to count - 1); later records keep
// their item numbers until the next renumbering.
void Delete_Product(storage::RecordFile& prodfile, std::size_t position);

// The category carry of the category screens, each one change to the file
// and, when `list` is given (catsave_with_products), to the category list
// saved with it, so the list never names a category whose products went,
// nor lacks one that products were given:
// every product whose category equals `old_name` without regard to case
// gets `new_name` (written zero-padded; every other byte kept), and
// returns how many did;
std::size_t carry_category_rename(storage::RecordFile& prodfile, std::string_view old_name,
                                  std::string_view new_name, const storage::Companion* list = nullptr);
// every product in category `name` (without regard to case) is removed, the
// rest closing up in order, byte for byte as Delete_Product on each in turn
// would leave them; returns how many went.
std::size_t delete_category_products(storage::RecordFile& prodfile, std::string_view name,
                                     const storage::Companion* list = nullptr);

}  // namespace catalogue
