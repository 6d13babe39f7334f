#pragma once
// Texts are strings of code page 437 bytes, exactly as the files hold them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The longest text a string of the programs holds.
inline constexpr std::size_t kMaxText = 255;

// Upper case by the English rule: a to z only; every other byte stays.
// Inline: scans upper-case every byte of whole files.
inline char upcase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
std::string upcase(std::string_view text);
// The same for eight bytes at once, held in a word (for sort keys).
inline std::uint64_t upcase_word(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighBits = 0x8080808080808080ull;
  const std::uint64_t low7 = bytes & ~kHighBits;
  const std::uint64_t from_a = low7 + (0x80 - 'a') * kOnes;      // high bit: at least 'a'
  const std::uint64_t past_z = low7 + (0x80 - 'z' - 1) * kOnes;  // high bit: past 'z'
  const std::uint64_t lower = from_a & ~past_z & ~bytes & kHighBits;  // and below 128
  return bytes ^ (lower >> 2);  // 0x80 >> 2 is the 0x20 between the cases
}

// Compares two texts without regard to the case of a to z.
bool equal_nocase(std::string_view a, std::string_view b);

// Cuts a text to at most `limit` bytes.
std::string cut(std::string_view text, std::size_t limit = kMaxText);

// `text` in the middle of `width` columns: (width - length) / 2 blanks before
// it and the rest after; a text as wide or wider stays as it is.
std::string centred(std::string_view text, std::size_t width);

// Blanks removed at both ends (only the blank, byte 32).
std::string trim_blanks(std::string_view text);

}  // namespace platform
