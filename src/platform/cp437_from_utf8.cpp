/*
 * Converts UTF-8 back to code page 437 bytes, decoding one code point at a time and looking it up
 * with unicode_to_cp437. It gives nothing as soon as a sequence or a character does not fit.
 * why_not_cp437 only infers the reason afterwards, from control bytes in the text.
 */
#include "platform/cp437_from_utf8.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace platform {

std::optional<std::string> utf8_to_cp437(std::string_view utf8) {
  // Printable ASCII has the same bytes in both.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= ' ' && c < '\x7F'; }))
    return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t more = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      more = 1;
      code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2;
      code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3;
      code = lead & 0x07u;
    } else {
      return std::nullopt;
    }
    // The last continuation byte is at i + more and must lie inside the text: a two-byte lead as
    // the final byte fails here.
    if (more > 0 && i + more >= utf8.size()) return std::nullopt;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (b & 0x3Fu);
    }
    i += more + 1;
    // A decoded zero becomes a zero byte without the table lookup.
    if (code == 0) {
      out += '\0';
      continue;
    }
    const std::optional<unsigned char> byte = unicode_to_cp437(code);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

std::string why_not_cp437(std::string_view utf8) {
  if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return (c > 0 && c < ' ') || c == '\x7F'; }))
    return "a line break or other control character in a one-line text";
  return "a character with no code page 437 byte";
}

}  // namespace platform
