#include "catalogue/product_file.hpp"

#include <algorithm>
#include <cstdint>

#include "catalogue/record_fields.hpp"
#include "catalogue/record_moves.hpp"
#include "platform/text.hpp"

namespace catalogue {

platform::RecordFile open_products(std::string_view prodfile) {
  return platform::RecordFile::open(prodfile, kProductSize);
}

std::int16_t item_number(std::size_t position) {
  return static_cast<std::int16_t>(std::min<std::size_t>(position + 1, kMaxProducts));
}

bool product_file_full(const platform::RecordFile& prodfile) { return is_full(prodfile); }

void renum_prod(std::string_view prodfile) {
  platform::RecordFile file = open_products(prodfile);
  rewrite_records(file, [](std::string& record, std::size_t position) {
    put_int16(record, product_field::itemnr, item_number(position));
  });
  file.close();
}

bool cat_in_prod(const platform::RecordFile& prodfile, std::string_view name) {
  const std::string wanted = platform::upcase(name);
  bool found = false;
  scan_records(prodfile, [&](std::string_view record, std::size_t) {
    if (!found && platform::upcase(get_text(record, product_field::catagory)) == wanted)
      found = true;
  });
  return found;
}

std::string product_sort_key(std::string_view raw) {
  std::string key = get_text(raw, product_field::catagory);
  key.resize(product_field::catagory.max_length(), ' ');
  key += get_text(raw, product_field::desc);
  return platform::upcase(key);
}

void SortProduct(std::string_view prodfile) {
  platform::RecordFile file = open_products(prodfile);
  const std::size_t count = file.count();
  if (count == 0) {
    file.close();
    return;
  }
  const std::string old_all = file.read_range(0, count);
  std::string sorted = stable_sorted(old_all, kProductSize, product_sort_key);
  // Written back as one change with the numbers renumbering would give them.
  for (std::size_t i = 0; i < count; ++i)
    put_int16(sorted, i * kProductSize + product_field::itemnr.offset, item_number(i));
  replace_records_from(file, 0, old_all, sorted);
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

namespace {
bool in_category(std::string_view record, const std::string& upper_name) {
  return platform::upcase(get_text(record, product_field::catagory)) == upper_name;
}
}  // namespace

std::size_t carry_category_rename(platform::RecordFile& prodfile, std::string_view old_name,
                                  std::string_view new_name, const platform::Companion* list) {
  const std::string wanted = platform::upcase(old_name);
  std::size_t changed = 0;
  rewrite_records(prodfile, [&](std::string& record, std::size_t) {
    if (!in_category(record, wanted)) return;
    put_text(record, product_field::catagory, new_name);
    ++changed;
  }, list);
  return changed;
}

std::size_t delete_category_products(platform::RecordFile& prodfile, std::string_view name,
                                     const platform::Companion* list) {
  const std::string wanted = platform::upcase(name);
  return delete_matching(prodfile, [&](std::string_view record) { return in_category(record, wanted); }, list);
}

}  // namespace catalogue
