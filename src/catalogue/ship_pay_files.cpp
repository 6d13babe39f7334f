/*
 * The shipper and payment-method files are bound to their record sizes, and insert, delete and
 * sort are routed to the shared record moves and name sort. An insert encodes the default record
 * and writes it through insert_record, so a full file throws RecordFileFull before anything is
 * written, and the record returned matches the bytes written. Each sort passes the field table and
 * its name field to sort_by_name as template arguments.
 */
#include "catalogue/ship_pay_files.hpp"

#include "catalogue/name_sort.hpp"
#include "catalogue/record_moves.hpp"

namespace catalogue {

storage::RecordFile open_shippers(std::string_view shipfile) {
  return storage::RecordFile::open(shipfile, kShipperSize);
}

storage::RecordFile open_paymethods(std::string_view payfile) {
  return storage::RecordFile::open(payfile, kPaymethodSize);
}

shippers insert_shipper(storage::RecordFile& shipfile, std::size_t position) {
  shippers s = new_shipper();
  insert_record(shipfile, position, s.encode());
  return s;
}

paymethods insert_paymethod(storage::RecordFile& payfile, std::size_t position) {
  paymethods p = new_paymethod();
  insert_record(payfile, position, p.encode());
  return p;
}

void delete_shipper(storage::RecordFile& shipfile, std::size_t position) {
  delete_record(shipfile, position);
}

void delete_paymethod(storage::RecordFile& payfile, std::size_t position) {
  delete_record(payfile, position);
}

void Sortshippers(std::string_view shipfile) {
  sort_by_name<kShipperFields, shipper_field::method>(shipfile);
}

void Sortpaymeth(std::string_view payfile) {
  sort_by_name<kPaymethodFields, paymethod_field::paymethod>(payfile);
}

}  // namespace catalogue
