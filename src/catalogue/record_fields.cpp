/*
 * Reads and overlays fixed-width fields in raw record bytes: zero-terminated texts, little-endian
 * 16-bit integers and singles, and plain byte runs. The text and single writers compare first and
 * leave the bytes alone when the field already reads as the new value, so an untouched field keeps
 * its trailing bytes.
 */
#include "catalogue/record_fields.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace catalogue {

std::string_view text_view(std::string_view raw, std::size_t offset, std::size_t size) {
  if (size == 0 || offset >= raw.size()) return {};
  // At most size - 1 bytes, fewer where raw ends; a 36-byte category yields up to 35 characters.
  // The offset test above avoids substr throwing past the end.
  std::string_view field = raw.substr(offset, size - 1);
  std::size_t zero = field.find('\0');
  if (zero != std::string_view::npos) field = field.substr(0, zero);
  return field;
}

std::string get_text(std::string_view raw, std::size_t offset, std::size_t size) {
  return std::string(text_view(raw, offset, size));
}

void put_text(std::string& raw, std::size_t offset, std::size_t size, std::string_view text) {
  if (size == 0) return;
  std::string_view value = text.substr(0, size - 1);
  // Compared after the same cut, so a field holding "ABC", a zero and leftover bytes stays as it
  // is when text is "ABC".
  if (text_view(raw, offset, size) == value) return;
  put_bytes(raw, offset, size, value);
}

std::int16_t get_int16(std::string_view raw, std::size_t offset) {
  auto lo = static_cast<unsigned char>(raw[offset]);
  auto hi = static_cast<unsigned char>(raw[offset + 1]);
  // Low byte first: 0x34 then 0x12 gives 0x1234; 0xFF 0xFF gives -1 through the unsigned cast.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

void put_int16(std::string& raw, std::size_t offset, std::int16_t value) {
  auto bits = static_cast<std::uint16_t>(value);
  raw[offset] = static_cast<char>(bits & 0xFF);
  raw[offset + 1] = static_cast<char>(bits >> 8);
}

float get_single(std::string_view raw, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i)
    bits = (bits << 8) | static_cast<unsigned char>(raw[offset + static_cast<std::size_t>(i)]);
  return std::bit_cast<float>(bits);
}

void put_single(std::string& raw, std::size_t offset, float value) {
  auto bits = std::bit_cast<std::uint32_t>(value);
  if (std::bit_cast<std::uint32_t>(get_single(raw, offset)) == bits) return;
  for (std::size_t i = 0; i < 4; ++i) {
    raw[offset + i] = static_cast<char>(bits & 0xFF);
    bits >>= 8;
  }
}

std::string get_bytes(std::string_view raw, std::size_t offset, std::size_t size) {
  return std::string(raw.substr(offset, size));
}

void put_bytes(std::string& raw, std::size_t offset, std::size_t size, std::string_view bytes) {
  const std::size_t given = std::min(size, bytes.size());
  if (given > 0) std::memcpy(raw.data() + offset, bytes.data(), given);
  // Bytes past `size` are dropped, and the rest of the field is zero-filled.
  std::memset(raw.data() + offset + given, 0, size - given);
}

std::string sized_raw(std::string_view raw, std::size_t size) {
  std::string out(raw.substr(0, size));
  out.resize(size, '\0');
  return out;
}

}  // namespace catalogue
