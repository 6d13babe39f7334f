#pragma once
// Operations on the shipper file koraven.shp and the payment-method file
// koraven.pay. Insert and delete work on the file the list screen holds
// open; the sorts open and close the file themselves. Changes are made in
// place, in bulk.
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/paymethod_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "storage/record_file.hpp"

namespace catalogue {

storage::RecordFile open_shippers(std::string_view shipfile);
storage::RecordFile open_paymethods(std::string_view payfile);

// Writes a new record ("New Shipper" / "New Payment Method", zero amounts,
// type other, the format stamp) at `position` (0 to count; count appends),
// moving the records from there up one place. Returns the new record.
shippers insert_shipper(storage::RecordFile& shipfile, std::size_t position);
paymethods insert_paymethod(storage::RecordFile& payfile, std::size_t position);

// Removes the record at `position` (0 to count - 1); the file shrinks by one.
void delete_shipper(storage::RecordFile& shipfile, std::size_t position);
void delete_paymethod(storage::RecordFile& payfile, std::size_t position);

// Sort by name in upper case (a to z), compared as unsigned bytes, a prefix
// first; equal names keep their order.
void Sortshippers(std::string_view shipfile);
void Sortpaymeth(std::string_view payfile);

}  // namespace catalogue
