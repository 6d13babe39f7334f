#pragma once
// The product record of koraven.cat, as the store program reads it.
// Its layout (offset, size, kind and shape of every field) is the descriptor
// table kProductFields below.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/record_codec.hpp"

namespace catalogue {

inline constexpr std::size_t kProductSize = 616;
inline constexpr std::size_t kProductNotes = 5;
inline constexpr std::string_view kProductFileName = "koraven.cat";
inline constexpr std::string_view kNewProductDesc = "New Product";

struct Products {
  std::string raw = std::string(kProductSize, '\0');  // the bytes as read

  std::string version;  // the format stamp kFormatStamp
  float tax = 0;        // tax percentage
  std::string desc;
  std::string usermods;  // user-modification info
  std::string catagory;  // a name of the category list
  std::array<std::string, kProductNotes> notes;  // the extended description
  std::string dnldline;  // a file the buyer downloads
  std::string cmdline;   // a command run after the purchase
  float price = 0;
  float weight = 0;            // pounds
  std::int16_t itemnr = 0;     // position + 1 after renumbering
  std::int16_t qty = 0;        // stock; -1 means not tracked
  std::int16_t maxperord = 0;  // most per order; -1 means no limit

  static Products decode(std::string_view raw);
  // The raw bytes with every changed field overlaid; texts cut to their field.
  std::string encode() const;
};

namespace product_field {
inline constexpr auto version = bytes_field<&Products::version>("version", 0, 3);
inline constexpr auto tax = single_field<&Products::tax>("tax", 3, {4, 2});
inline constexpr auto desc = text_field<&Products::desc>("desc", 7, 61);
inline constexpr auto usermods = text_field<&Products::usermods>("usermods", 68, 81);
inline constexpr auto catagory = text_field<&Products::catagory>("catagory", 149, 36);
inline constexpr auto notes1 = text_field<&Products::notes, 0>("notes1", 185, 61);
inline constexpr auto notes2 = text_field<&Products::notes, 1>("notes2", 246, 61);
inline constexpr auto notes3 = text_field<&Products::notes, 2>("notes3", 307, 61);
inline constexpr auto notes4 = text_field<&Products::notes, 3>("notes4", 368, 61);
inline constexpr auto notes5 = text_field<&Products::notes, 4>("notes5", 429, 61);
inline constexpr auto dnldline = text_field<&Products::dnldline>("dnldline", 490, 61);
inline constexpr auto cmdline = text_field<&Products::cmdline>("cmdline", 551, 51);
inline constexpr auto price = single_field<&Products::price>("price", 602, {10, 2});
inline constexpr auto weight = single_field<&Products::weight>("weight", 606, {10, 3});
inline constexpr auto itemnr = int16_field<&Products::itemnr>("itemnr", 610);
inline constexpr auto qty = int16_field<&Products::qty>("qty", 612, 4);
inline constexpr auto maxperord = int16_field<&Products::maxperord>("maxperord", 614, 4);
}  // namespace product_field

// Where the fields the file operations search and renumber by lie.
inline constexpr std::size_t kItemnrOffset = product_field::itemnr.offset;
inline constexpr std::size_t kCatagoryOffset = product_field::catagory.offset;
inline constexpr std::size_t kCatagorySize = product_field::catagory.size;

inline constexpr std::array kProductFields = {
    product_field::version,  product_field::tax,      product_field::desc,
    product_field::usermods, product_field::catagory, product_field::notes1,
    product_field::notes2,   product_field::notes3,   product_field::notes4,
    product_field::notes5,   product_field::dnldline, product_field::cmdline,
    product_field::price,    product_field::weight,   product_field::itemnr,
    product_field::qty,      product_field::maxperord,
};
static_assert(fills_record(kProductFields, kProductSize));

inline Products Products::decode(std::string_view raw) { return decode_record(kProductFields, raw); }
inline std::string Products::encode() const { return encode_record(kProductFields, *this); }

// A product as a new record starts: the format stamp, "New Product", empty
// texts, zero amounts, stock and per-order limit -1, and `itemnr`.
Products new_product(std::int16_t itemnr);

}  // namespace catalogue
