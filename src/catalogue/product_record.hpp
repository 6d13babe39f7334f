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

namespace catalogue {

inline constexpr std::size_t kProductSize = 616;
inline constexpr std::size_t kProductNotes = 5;
inline constexpr std::size_t kItemnrOffset = 610;
inline constexpr std::size_t kCatagoryOffset = 149;
inline constexpr std::size_t kCatagorySize = 36;
inline constexpr std::size_t kDescOffset = 7;
inline constexpr std::size_t kDescSize = 61;
inline constexpr std::size_t kPriceOffset = 602;

// The texts' longest values, for the forms.
inline constexpr std::size_t kDescMax = 60;
inline constexpr std::size_t kUsermodsMax = 80;
inline constexpr std::size_t kCatagoryMax = 35;
inline constexpr std::size_t kNoteMax = 60;
inline constexpr std::size_t kDnldlineMax = 60;
inline constexpr std::size_t kCmdlineMax = 50;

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

// A product as a new record starts: the format stamp, "New Product", empty
// texts, zero amounts, stock and per-order limit -1, and `itemnr`.
Products new_product(std::int16_t itemnr);

}  // namespace catalogue
