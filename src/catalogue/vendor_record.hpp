#pragma once
// The vendor record of koraven.vnd, as the store program reads it. Its
// layout (offset, size, kind and shape of every field) is the descriptor
// table kVendorFields below.
//
// Record 0 of the file is a header: vendor_name starts with the format stamp
// and every other byte is zero.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/record_codec.hpp"

namespace catalogue {

inline constexpr std::size_t kVendorSize = 119;

struct vendors {
  std::string raw = std::string(kVendorSize, '\0');  // the bytes as read

  std::string vendor_name;  // shown in the pick list
  std::string vendor_code;  // the directory's name, as stored: scrambled with encrypt_code
  std::string merchantID;   // for check transactions
  std::int16_t lastord = 0;  // the next invoice's number
  std::int16_t encrypt_code = 0;
  std::int16_t zone = 0;  // the invoice's recipient: a user number here, or a FidoNet zone
  std::int16_t net = 0;   // FidoNet net, node and point; 0 when not netmail
  std::int16_t node = 0;
  std::int16_t point = 0;
  std::int16_t sendsysop = 0;  // above 0: a copy of each invoice to the sysop
  std::string toname;          // whom the invoice is sent to

  static vendors decode(std::string_view raw);
  // The raw bytes with every changed field overlaid.
  std::string encode() const;

  // A vendor exactly when a code is stored (never the header record).
  bool is_vendor() const { return !vendor_code.empty(); }
  // The code as the user typed it.
  std::string code() const;
  // Stores `plain` scrambled with `scramble` and records the scramble code.
  void set_code(std::string_view plain, std::int16_t scramble);
};

namespace vendor_field {
inline constexpr auto vendor_name = text_field<&vendors::vendor_name>("vendor_name", 0, 51);
inline constexpr auto vendor_code = text_field<&vendors::vendor_code>("vendor_code", 51, 11);
inline constexpr auto merchantID = text_field<&vendors::merchantID>("merchantID", 62, 7);
inline constexpr auto lastord = int16_field<&vendors::lastord>("lastord", 69, 10);
inline constexpr auto encrypt_code = int16_field<&vendors::encrypt_code>("encrypt_code", 71);
inline constexpr auto zone = int16_field<&vendors::zone>("zone", 73, 5);
inline constexpr auto net = int16_field<&vendors::net>("net", 75, 5);
inline constexpr auto node = int16_field<&vendors::node>("node", 77, 5);
inline constexpr auto point = int16_field<&vendors::point>("point", 79, 5);
inline constexpr auto sendsysop = int16_field<&vendors::sendsysop>("sendsysop", 81);
inline constexpr auto toname = text_field<&vendors::toname>("toname", 83, 36);
}  // namespace vendor_field

inline constexpr std::array kVendorFields = {
    vendor_field::vendor_name, vendor_field::vendor_code, vendor_field::merchantID,
    vendor_field::lastord,     vendor_field::encrypt_code, vendor_field::zone,
    vendor_field::net,         vendor_field::node,        vendor_field::point,
    vendor_field::sendsysop,   vendor_field::toname,
};
static_assert(fills_record(kVendorFields, kVendorSize));

inline vendors vendors::decode(std::string_view raw) { return decode_record(kVendorFields, raw); }
inline std::string vendors::encode() const { return encode_record(kVendorFields, *this); }

// Every byte increased (encrypt) or decreased (decrypt) by code, modulo 256.
std::string encrypt(std::string_view text, std::int16_t code);
std::string decrypt(std::string_view text, std::int16_t code);

// The header record: the format stamp, then zeros.
vendors vendor_header();

}  // namespace catalogue
