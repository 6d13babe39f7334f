#pragma once
// Field access for the fixed record layouts the store program shares with us.
// Every codec reads and writes its fields through these helpers, so byte order,
// text termination and the overlay rule are decided in one place:
//  - integers are 16-bit signed, little-endian;
//  - reals are IEEE single precision, little-endian;
//  - a text field of N bytes holds at most N - 1 characters and a zero byte;
//    the bytes after the zero carry no meaning but are kept as they were;
//  - a field is only written when its value changed, so bytes this program
//    does not own (and a field another program filled to the brim) survive
//    a read-modify-write.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalogue {

// "V", format major 1, minor 20: the first bytes of the vendor header, of
// every product record and of every payment-method record.
inline constexpr std::array<char, 3> kFormatStamp = {'V', '\x01', '\x14'};
inline constexpr std::string_view kFormatStampText{kFormatStamp.data(), kFormatStamp.size()};

// The text of a zero-terminated field: bytes up to the first zero, at most
// size - 1 of them.
std::string get_text(std::string_view raw, std::size_t offset, std::size_t size);
// The same text where it lies in `raw`, for scans over many records.
std::string_view text_view(std::string_view raw, std::size_t offset, std::size_t size);
// Writes `text` cut to size - 1 bytes and zero-padded to the field's end,
// unless the field already reads as `text` (cut the same way).
void put_text(std::string& raw, std::size_t offset, std::size_t size, std::string_view text);

std::int16_t get_int16(std::string_view raw, std::size_t offset);
void put_int16(std::string& raw, std::size_t offset, std::int16_t value);

float get_single(std::string_view raw, std::size_t offset);
// A real is overlaid when its bit pattern changed (so a stored NaN or -0.0
// that nobody touched stays exactly as it was).
void put_single(std::string& raw, std::size_t offset, float value);

// Raw bytes of a fixed size (the format stamp is not zero-terminated).
std::string get_bytes(std::string_view raw, std::size_t offset, std::size_t size);
void put_bytes(std::string& raw, std::size_t offset, std::size_t size, std::string_view bytes);

// A record's raw bytes brought to exactly `size` bytes (a short record from a
// truncated file is padded with zeros).
std::string sized_raw(std::string_view raw, std::size_t size);

}  // namespace catalogue
