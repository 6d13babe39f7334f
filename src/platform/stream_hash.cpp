#include "platform/stream_hash.hpp"

#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

constexpr std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// The last stir, so that every bit of the state reaches every bit of the value.
constexpr std::uint64_t finish(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

}  // namespace

void StreamHash::mix(std::uint64_t word) {
  a_ = rotl(a_ ^ (word * kPrime1), 31) * kPrime2;
  b_ = rotl(b_ + a_, 27) * 5 + 0x52DCE729;
}

void StreamHash::add(std::string_view bytes) {
  length_ += bytes.size();
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  if (carried_ > 0) {
    const std::size_t take = n < 8 - carried_ ? n : 8 - carried_;
    std::memcpy(carry_ + carried_, p, take);
    carried_ += take;
    p += take;
    n -= take;
    if (carried_ < 8) return;
    std::uint64_t w;
    std::memcpy(&w, carry_, 8);
    mix(w);
    carried_ = 0;
  }
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    mix(w);
  }
  if (n > 0) std::memcpy(carry_, p, n);
  carried_ = n;
}

std::uint64_t StreamHash::value() const {
  std::uint64_t last = 0;
  std::memcpy(&last, carry_, carried_);
  return finish(a_ ^ rotl(b_, 17) ^ (last * kPrime2) ^ (length_ * kPrime1));
}

}  // namespace platform
