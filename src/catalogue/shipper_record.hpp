#pragma once
// The shipping-method record of koraven.shp, as the store program reads it.
// Its layout (offset, size, kind and shape of every field) is the descriptor
// table kShipperFields below.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/record_codec.hpp"

namespace catalogue {

inline constexpr std::size_t kShipperSize = 67;
inline constexpr std::string_view kShipperFileName = "koraven.shp";
inline constexpr std::string_view kNewShipper = "New Shipper";

struct shippers {
  std::string raw = std::string(kShipperSize, '\0');  // the bytes as read

  std::string method;  // the name shown to the caller
  float pricea = 0;    // price of the first weight unit
  float priceb = 0;    // price of each further weight unit
  float weighta = 0;   // pounds in the first weight unit
  float weightb = 0;   // pounds in each further weight unit

  static shippers decode(std::string_view raw);
  std::string encode() const;
};

namespace shipper_field {
inline constexpr auto method = text_field<&shippers::method>("method", 0, 51);
inline constexpr auto pricea = single_field<&shippers::pricea>("pricea", 51, {5, 2});
inline constexpr auto priceb = single_field<&shippers::priceb>("priceb", 55, {5, 2});
inline constexpr auto weighta = single_field<&shippers::weighta>("weighta", 59, {5, 3});
inline constexpr auto weightb = single_field<&shippers::weightb>("weightb", 63, {5, 3});
}  // namespace shipper_field

inline constexpr std::size_t kMethodSize = shipper_field::method.size;

inline constexpr std::array kShipperFields = {shipper_field::method, shipper_field::pricea, shipper_field::priceb,
                                              shipper_field::weighta, shipper_field::weightb};
static_assert(fills_record(kShipperFields, kShipperSize));

inline shippers shippers::decode(std::string_view raw) { return decode_record(kShipperFields, raw); }
inline std::string shippers::encode() const { return encode_record(kShipperFields, *this); }

// A new shipping method: "New Shipper" and zeros.
shippers new_shipper();

}  // namespace catalogue
