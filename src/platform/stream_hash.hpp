#pragma once
// A 64-bit hash of a byte stream that arrives in pieces of any size: the
// same bytes give the same value however they are cut. For knowing a file
// again by its content, not for security. Four lanes of 8 bytes are mixed
// side by side (in the manner of xxHash), so a day's transactions are
// hashed at a few cycles per word as they are read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class StreamHash {
 public:
  void add(std::string_view bytes);
  std::uint64_t value() const;
  std::uint64_t length() const { return length_; }

 private:
  static constexpr std::size_t kStripe = 32;
  void mix(const char* stripe);

  std::array<std::uint64_t, 4> lanes_ = {0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0, 0x61C8864E7A143579ull};
  std::uint64_t length_ = 0;
  std::array<char, kStripe> carry_ = {};  // bytes short of a whole stripe
  std::size_t carried_ = 0;
};

}  // namespace platform
