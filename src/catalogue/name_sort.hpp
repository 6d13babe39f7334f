#pragma once
// The Sort of a file of named records (shippers, payment methods): by the
// name in upper case (a to z), compared as unsigned bytes, a prefix first;
// equal names keep their order. The records that move are written back as
// one change (catalogue/record_moves.hpp).
#include <string>
#include <string_view>

#include "catalogue/record_codec.hpp"
#include "catalogue/record_moves.hpp"
#include "platform/text.hpp"
#include "storage/record_file.hpp"

namespace catalogue {

// `Fields` is the record's descriptor table, `By` its name field:
// sort_by_name<kShipperFields, shipper_field::method>(shipfile).
template <const auto& Fields, const auto& By>
void sort_by_name(std::string_view name) {
  const std::size_t size = record_size(Fields);
  storage::RecordFile file = storage::RecordFile::open(name, size);
  const std::size_t count = file.count();
  if (count > 1) {
    const std::string all = file.read_range(0, count);
    std::string sorted = stable_sorted(all, size, [](std::string_view record) {
      return platform::upcase(get_text(record, By));
    });
    replace_records_from(file, 0, all, sorted);
  }
  file.close();
}

}  // namespace catalogue
