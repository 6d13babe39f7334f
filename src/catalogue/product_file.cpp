#include "catalogue/product_file.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "catalogue/record_fields.hpp"
#include "catalogue/record_moves.hpp"
#include "platform/large_buffer.hpp"
#include "platform/text.hpp"

namespace catalogue {

storage::RecordFile open_products(std::string_view prodfile) {
  return storage::RecordFile::open(prodfile, kProductSize);
}

std::int16_t item_number(std::size_t position) {
  return static_cast<std::int16_t>(std::min<std::size_t>(position + 1, kMaxProducts));
}

bool product_file_full(const storage::RecordFile& prodfile) { return is_full(prodfile); }

void renum_prod(std::string_view prodfile) {
  storage::RecordFile file = open_products(prodfile);
  rewrite_records(file, [](std::string& record, std::size_t position) {
    put_int16(record, product_field::itemnr, item_number(position));
  });
  file.close();
}

namespace {

bool in_category(std::string_view record, std::string_view name) {
  return platform::equal_nocase(text_view(record, product_field::catagory), name);
}

}  // namespace

bool cat_in_prod(const storage::RecordFile& prodfile, std::string_view name) {
  bool found = false;
  scan_records(prodfile, [&](std::string_view record, std::size_t) {
    if (!found && in_category(record, name)) found = true;
  });
  return found;
}

std::string product_sort_key(std::string_view raw) {
  std::string key = get_text(raw, product_field::catagory);
  key.resize(product_field::catagory.max_length(), ' ');
  key += get_text(raw, product_field::desc);
  return platform::upcase(key);
}

namespace {

// The sort keys of all products, side by side in one table, kKeySize bytes
// each: the category upper-cased and padded with blanks to its 35
// characters, then the description upper-cased and padded with zeros. A
// zero sorts before every byte a description holds, just as the shorter of
// two texts that agree sorts first, so the keys compare as
// product_sort_key's do, whole and with one memcmp, and nothing is
// allocated per product.
constexpr std::size_t kCategoryKey = product_field::catagory.max_length();
constexpr std::size_t kKeySize = kCategoryKey + product_field::desc.max_length();

void put_upcased(char* to, std::string_view text) {
  for (char c : text) *to++ = platform::upcase(c);
}

std::vector<char> product_sort_keys(std::string_view records, std::size_t count) {
  std::vector<char> keys(count * kKeySize, '\0');
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view record = records.substr(i * kProductSize, kProductSize);
    char* key = keys.data() + i * kKeySize;
    std::memset(key, ' ', kCategoryKey);
    put_upcased(key, text_view(record, product_field::catagory));
    put_upcased(key + kCategoryKey, text_view(record, product_field::desc));
  }
  return keys;
}

}  // namespace

void SortProduct(std::string_view prodfile) {
  storage::RecordFile file = open_products(prodfile);
  const std::size_t count = file.count();
  if (count == 0) {
    file.close();
    return;
  }
  const std::string old_all = file.read_range(0, count);
  const std::vector<char> keys = product_sort_keys(old_all, count);
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  // Equal keys keep their order: the position decides between them.
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int by_key = std::memcmp(keys.data() + a * kKeySize, keys.data() + b * kKeySize, kKeySize);
    return by_key != 0 ? by_key < 0 : a < b;
  });
  // Written back as one change with the numbers renumbering would give them.
  std::string sorted;
  platform::reserve_large(sorted, old_all.size());
  for (std::size_t i = 0; i < count; ++i) {
    sorted.append(old_all, order[i] * kProductSize, kProductSize);
    put_int16(sorted, i * kProductSize + product_field::itemnr.offset, item_number(i));
  }
  replace_records_from(file, 0, old_all, sorted);
  file.close();
}

Products Insert_Product(storage::RecordFile& prodfile, std::size_t position) {
  Products pd = new_product(static_cast<std::int16_t>(position));
  insert_record(prodfile, position, pd.encode());
  return pd;
}

void Delete_Product(storage::RecordFile& prodfile, std::size_t position) {
  delete_record(prodfile, position);
}

std::size_t carry_category_rename(storage::RecordFile& prodfile, std::string_view old_name,
                                  std::string_view new_name, const storage::Companion* list) {
  const std::string old_all = prodfile.read_range(0, prodfile.count());
  // A copy only once a product is found in the category; each one changes
  // in it where its category lies.
  std::string new_all;
  std::size_t changed = 0;
  for (std::size_t at = 0; at < old_all.size(); at += kProductSize) {
    if (!in_category(std::string_view(old_all).substr(at, kProductSize), old_name)) continue;
    if (changed++ == 0) {
      platform::reserve_large(new_all, old_all.size());
      new_all = old_all;
    }
    put_text(new_all, at + product_field::catagory.offset, product_field::catagory.size, new_name);
  }
  // With the category list as its companion, the list changes even when no
  // product does (they may hold the new spelling already).
  if (changed > 0 || list != nullptr)
    replace_records_from(prodfile, 0, old_all, changed > 0 ? new_all : old_all, list);
  return changed;
}

std::size_t delete_category_products(storage::RecordFile& prodfile, std::string_view name,
                                     const storage::Companion* list) {
  return delete_matching(prodfile, [&](std::string_view record) { return in_category(record, name); }, list);
}

}  // namespace catalogue
