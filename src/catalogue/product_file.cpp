#include "catalogue/product_file.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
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

// The sort keys of all products, side by side in one table of kKeyWords
// words each: the category upper-cased and padded with blanks to its 35
// characters, then the description upper-cased and padded with zeros. A
// zero sorts before every byte a description holds, just as the shorter of
// two texts that agree sorts first, so the keys compare as
// product_sort_key's do. Each word holds eight of the key's bytes, the
// first the highest: two keys compare a word at a time, with no call and
// nothing allocated per product.
constexpr std::size_t kCategoryKey = product_field::catagory.max_length();
constexpr std::size_t kDescriptionKey = product_field::desc.max_length();
constexpr std::size_t kKeyWords = (kCategoryKey + kDescriptionKey + 7) / 8;

// A field's text (text_view), `length` bytes at `to`: padded with `pad`.
void put_padded(char* to, std::string_view text, std::size_t length, char pad) {
  std::memcpy(to, text.data(), text.size());
  std::memset(to + text.size(), pad, length - text.size());
}

// The keys of the `count` records from `first` in `records`, into `keys`.
void put_sort_keys(std::string_view records, std::size_t first, std::size_t count, std::uint64_t* keys) {
  for (std::size_t i = first; i < first + count; ++i) {
    const std::string_view record = records.substr(i * kProductSize, kProductSize);
    char key[kKeyWords * 8] = {};
    put_padded(key, text_view(record, product_field::catagory), kCategoryKey, ' ');
    put_padded(key + kCategoryKey, text_view(record, product_field::desc), kDescriptionKey, '\0');
    for (std::size_t w = 0; w < kKeyWords; ++w) {
      std::uint64_t word;
      std::memcpy(&word, key + w * 8, 8);
      word = platform::upcase_word(word);
      // The first byte the highest, for comparing words as numbers.
      if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
      keys[i * kKeyWords + w] = word;
    }
  }
}

// Records read at a time by the sort: each piece's keys are made while its
// records are still in the processor's cache.
constexpr std::size_t kSortPiece = (std::size_t{1} << 20) / kProductSize;

// The positions of the `count` keys in their sorted order; equal keys keep
// their order, the position deciding between them. The first words in which
// keys differ (most keys of a catalogue share their first words: its
// categories' names are few) are kept beside each position, so that most
// comparisons look at nothing else and never wait for the key table.
std::vector<std::uint32_t> sorted_order(const std::uint64_t* keys, std::size_t count) {
  std::uint64_t differs[kKeyWords] = {};
  for (std::size_t i = 1; i < count; ++i)
    for (std::size_t w = 0; w < kKeyWords; ++w) differs[w] |= keys[i * kKeyWords + w] ^ keys[w];
  std::vector<std::size_t> varying;
  for (std::size_t w = 0; w < kKeyWords; ++w)
    if (differs[w] != 0) varying.push_back(w);
  constexpr std::size_t kHead = 3;
  struct Entry {
    std::uint64_t head[kHead];
    std::uint32_t position;
  };
  std::vector<Entry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    entries[i].position = static_cast<std::uint32_t>(i);
    for (std::size_t k = 0; k < kHead; ++k)
      entries[i].head[k] = k < varying.size() ? keys[i * kKeyWords + varying[k]] : 0;
  }
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    for (std::size_t k = 0; k < kHead; ++k)
      if (a.head[k] != b.head[k]) return a.head[k] < b.head[k];
    for (std::size_t k = kHead; k < varying.size(); ++k) {
      const std::uint64_t word_a = keys[a.position * kKeyWords + varying[k]];
      const std::uint64_t word_b = keys[b.position * kKeyWords + varying[k]];
      if (word_a != word_b) return word_a < word_b;
    }
    return a.position < b.position;
  });
  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = entries[i].position;
  return order;
}

}  // namespace

void SortProduct(std::string_view prodfile) {
  storage::RecordFile file = open_products(prodfile);
  const std::size_t count = file.count();
  if (count == 0) {
    file.close();
    return;
  }
  std::string old_all;
  platform::reserve_large(old_all, count * kProductSize);
  const auto keys = std::make_unique_for_overwrite<std::uint64_t[]>(count * kKeyWords);
  for (std::size_t first = 0; first < count; first += kSortPiece) {
    const std::size_t n = std::min(kSortPiece, count - first);
    file.append_range(old_all, first, n);
    put_sort_keys(old_all, first, n, keys.get());
  }
  const std::vector<std::uint32_t> order = sorted_order(keys.get(), count);
  // Written back as one change with the numbers renumbering would give them.
  replace_all_records(file, old_all, [&](std::size_t position, std::string& into) {
    if (position + 8 < count) {
      const char* ahead = old_all.data() + std::size_t{order[position + 8]} * kProductSize;
      for (std::size_t o = 0; o < kProductSize; o += 64) __builtin_prefetch(ahead + o);
    }
    const std::size_t at = into.size();
    into.append(old_all, order[position] * kProductSize, kProductSize);
    put_int16(into, at + product_field::itemnr.offset, item_number(position));
  });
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
