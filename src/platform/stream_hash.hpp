#pragma once
// A 64-bit hash of a byte stream that arrives in pieces of any size: the
// same bytes give the same value however they are cut. For knowing a file
// again by its content, not for security.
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
  void mix(std::uint64_t word);

  std::uint64_t a_ = 0x9E3779B97F4A7C15ull;
  std::uint64_t b_ = 0xC2B2AE3D27D4EB4Full;
  std::uint64_t length_ = 0;
  unsigned char carry_[8] = {};  // bytes short of a whole word
  std::size_t carried_ = 0;
};

}  // namespace platform
