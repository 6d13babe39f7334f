#pragma once
// The product record of koraven.cat, as the store program reads it.
//
//  offset size field      meaning
//       0    3 version    format stamp "V", 0x01, 0x14 (not zero-terminated)
//       3    4 tax        tax percentage (single)
//       7   61 desc       description (60 chars max)
//      68   81 usermods   user-modification info (80 max)
//     149   36 catagory   category name (35 max)
//     185  305 notes      5 lines of 61 bytes (60 max each)
//     490   61 dnldline   file the buyer downloads (60 max)
//     551   51 cmdline    command run after the purchase (50 max)
//     602    4 price      (single)
//     606    4 weight     pounds (single)
//     610    2 itemnr     position + 1 after renumbering
//     612    2 qty        stock; -1 means not tracked
//     614    2 maxperord  most per order; -1 means no limit
//     616                 record size
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/record_layout.hpp"

namespace catalogue {

inline constexpr std::size_t kProductSize = 616;
inline constexpr std::size_t kProductNotes = 5;
inline constexpr std::string_view kProductFileName = "koraven.cat";
inline constexpr std::string_view kNewProductDesc = "New Product";

struct Products {
  std::string raw = std::string(kProductSize, '\0');  // the bytes as read

  std::string version;  // 3 bytes
  float tax = 0;
  std::string desc;
  std::string usermods;
  std::string catagory;
  std::array<std::string, kProductNotes> notes;
  std::string dnldline;
  std::string cmdline;
  float price = 0;
  float weight = 0;
  std::int16_t itemnr = 0;
  std::int16_t qty = 0;
  std::int16_t maxperord = 0;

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
