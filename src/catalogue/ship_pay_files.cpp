#include "catalogue/ship_pay_files.hpp"

#include "catalogue/record_fields.hpp"
#include "catalogue/record_moves.hpp"
#include "platform/text.hpp"

namespace catalogue {

namespace {

constexpr std::size_t kShipperNameOffset = 0;
constexpr std::size_t kPaymethodNameOffset = 7;

// Sorts a record file by the upper-cased text field at `offset`, stably, and
// writes the records that moved back as one change.
void sort_by_name(std::string_view name, std::size_t record_size, std::size_t offset,
                  std::size_t size) {
  platform::RecordFile file = platform::RecordFile::open(name, record_size);
  const std::size_t count = file.count();
  if (count > 1) {
    const std::string all = file.read_range(0, count);
    std::string sorted = stable_sorted(all, record_size, [&](std::string_view record) {
      return platform::upcase(get_text(record, offset, size));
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
  sort_by_name(shipfile, kShipperSize, kShipperNameOffset, kMethodSize);
}

void Sortpaymeth(std::string_view payfile) {
  sort_by_name(payfile, kPaymethodSize, kPaymethodNameOffset, kPaymethodNameSize);
}

}  // namespace catalogue
