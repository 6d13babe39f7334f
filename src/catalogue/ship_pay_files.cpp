#include "catalogue/ship_pay_files.hpp"

#include <array>

#include "catalogue/record_layout.hpp"
#include "catalogue/record_moves.hpp"
#include "platform/text.hpp"

namespace catalogue {

namespace {

// Sorts a record file by the upper-cased text field `by`, stably, and writes
// the records that moved back as one change.
template <class R, std::size_t N>
void sort_by_name(std::string_view name, const std::array<RecordField<R>, N>& fields, const RecordField<R>& by) {
  const std::size_t size = record_size(fields);
  platform::RecordFile file = platform::RecordFile::open(name, size);
  const std::size_t count = file.count();
  if (count > 1) {
    const std::string all = file.read_range(0, count);
    std::string sorted = stable_sorted(all, size, [&](std::string_view record) {
      return platform::upcase(get_text(record, by));
    });
    replace_records_from(file, 0, all, sorted);
  }
  file.close();
}

}  // namespace

platform::RecordFile open_shippers(std::string_view shipfile) {
  return platform::RecordFile::open(shipfile, kShipperSize);
}

platform::RecordFile open_paymethods(std::string_view payfile) {
  return platform::RecordFile::open(payfile, kPaymethodSize);
}

shippers insert_shipper(platform::RecordFile& shipfile, std::size_t position) {
  shippers s = new_shipper();
  insert_record(shipfile, position, s.encode());
  return s;
}

paymethods insert_paymethod(platform::RecordFile& payfile, std::size_t position) {
  paymethods p = new_paymethod();
  insert_record(payfile, position, p.encode());
  return p;
}

void delete_shipper(platform::RecordFile& shipfile, std::size_t position) {
  delete_record(shipfile, position);
}

void delete_paymethod(platform::RecordFile& payfile, std::size_t position) {
  delete_record(payfile, position);
}

void Sortshippers(std::string_view shipfile) {
  sort_by_name(shipfile, kShipperFields, shipper_field::method);
}

void Sortpaymeth(std::string_view payfile) {
  sort_by_name(payfile, kPaymethodFields, paymethod_field::paymethod);
}

}  // namespace catalogue
