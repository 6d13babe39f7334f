/*
 * Computes a 64-bit hash of bytes fed in pieces of any size. add() mixes whole stripes into the
 * lanes and keeps a shorter remainder in carry_. The result therefore does not depend on how the
 * input is split. value() folds the lanes, the total length and the carried tail into a local
 * copy, so it may be called at any point and more bytes added afterwards.
 */
#include "platform/stream_hash.hpp"

#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

// Only shift counts from 1 to 63 are passed; a shift by 64 would be undefined.
constexpr std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// memcpy reads the word without needing aligned input.
std::uint64_t word_at(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

constexpr std::uint64_t stir(std::uint64_t lane, std::uint64_t word) {
  return rotl(lane + word * kPrime2, 31) * kPrime1;
}

// The last stir, so that every bit of the state reaches every bit of the value.
constexpr std::uint64_t finish(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

}  // namespace

void StreamHash::mix(const char* stripe) {
  for (std::size_t i = 0; i < lanes_.size(); ++i) lanes_[i] = stir(lanes_[i], word_at(stripe + 8 * i));
}

void StreamHash::add(std::string_view bytes) {
  length_ += bytes.size();
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  // A partial stripe left by the last call is topped up first; if the new bytes still do not fill
  // it, nothing is mixed yet.
  if (carried_ > 0) {
    const std::size_t take = n < kStripe - carried_ ? n : kStripe - carried_;
    std::memcpy(carry_.data() + carried_, p, take);
    carried_ += take;
    p += take;
    n -= take;
    if (carried_ < kStripe) return;
    mix(carry_.data());
    carried_ = 0;
  }
  for (; n >= kStripe; p += kStripe, n -= kStripe) mix(p);
  if (n > 0) std::memcpy(carry_.data(), p, n);
  carried_ = n;
}

std::uint64_t StreamHash::value() const {
  std::uint64_t h = rotl(lanes_[0], 1) + rotl(lanes_[1], 7) + rotl(lanes_[2], 12) + rotl(lanes_[3], 18);
  h += length_ * kPrime1;
  std::size_t i = 0;
  // The tail goes eight bytes at a time, then byte by byte: 13 carried bytes take one word step
  // and five byte steps.
  for (; i + 8 <= carried_; i += 8) h = rotl(h ^ stir(0, word_at(carry_.data() + i)), 27) * kPrime1;
  for (; i < carried_; ++i) h = rotl(h ^ (static_cast<unsigned char>(carry_[i]) * kPrime2), 11) * kPrime1;
  return finish(h);
}

}  // namespace platform
