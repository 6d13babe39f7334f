#include "catalogue/product_file.hpp"

#include <cstdint>

#include "catalogue/record_fields.hpp"
#include "catalogue/record_moves.hpp"
#include "platform/text.hpp"

namespace catalogue {

platform::RecordFile open_products(std::string_view prodfile) {
  return platform::RecordFile::open(prodfile, kProductSize);
}

void renum_prod(std::string_view prodfile) {
  platform::RecordFile file = open_products(prodfile);
  rewrite_records(file, [](std::string& record, std::size_t position) {
    put_int16(record, kItemnrOffset, static_cast<std::int16_t>(position + 1));
  });
  file.close();
}

bool cat_in_prod(const platform::RecordFile& prodfile, std::string_view name) {
  const std::string wanted = platform::upcase(name);
  bool found = false;
  scan_records(prodfile, [&](std::string_view record, std::size_t) {
    if (!found && platform::upcase(get_text(record, kCatagoryOffset, kCatagorySize)) == wanted)
      found = true;
  });
  return found;
}

std::string product_sort_key(std::string_view raw) {
  std::string key = get_text(raw, kCatagoryOffset, kCatagorySize);
  key.resize(kCatagoryMax, ' ');
  key += get_text(raw, kDescOffset, kDescSize);
  return platform::upcase(key);
}

void SortProduct(std::string_view prodfile) {
  platform::RecordFile file = open_products(prodfile);
  const std::size_t count = file.count();
  if (count == 0) {
    file.close();
    return;
  }
  std::string sorted = stable_sorted(file.read_range(0, count), kProductSize, product_sort_key);
  // Written back in one pass with the numbers renumbering would give them.
  for (std::size_t i = 0; i < count; ++i)
    put_int16(sorted, i * kProductSize + kItemnrOffset, static_cast<std::int16_t>(i + 1));
  file.write_range(0, sorted);
  file.flush();
  file.close();
}

Products Insert_Product(platform::RecordFile& prodfile, std::size_t position) {
  Products pd = new_product(static_cast<std::int16_t>(position));
  insert_record(prodfile, position, pd.encode());
  return pd;
}

void Delete_Product(platform::RecordFile& prodfile, std::size_t position) {
  delete_record(prodfile, position);
}

}  // namespace catalogue
