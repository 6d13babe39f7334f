// A file is known again by the hash of its bytes, read back in other
// pieces than when they were first hashed: the cut must not matter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stream_hash.hpp"

namespace {

// Feeds the string to one StreamHash as consecutive views of `piece` bytes, the last one shorter
// when the size is no multiple of it: 1000 bytes in pieces of 3 are 333 views of 3 and one of 1.
// An empty string adds nothing at all.
std::uint64_t hash_in_pieces(const std::string& bytes, std::size_t piece) {
  platform::StreamHash h;
  for (std::size_t at = 0; at < bytes.size(); at += piece) h.add(std::string_view(bytes).substr(at, piece));
  return h.value();
}

TEST(StreamHash, TheSameBytesGiveTheSameValueHoweverTheyAreCut) {
  std::string bytes;
  // The char conversion wraps i * 7 + i / 13 into a byte, so neighbouring bytes differ and many
  // byte values appear.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7 + i / 13);
  const std::uint64_t whole = hash_in_pieces(bytes, bytes.size());
  // Pieces just below, at and above 8, 32 and 64 put the cuts on both sides of those sizes; 999
  // leaves a last piece of one byte.
  for (std::size_t piece : {1u, 3u, 7u, 8u, 9u, 31u, 32u, 33u, 64u, 999u}) EXPECT_EQ(hash_in_pieces(bytes, piece), whole) << piece;
}

TEST(StreamHash, OtherBytesGiveAnotherValue) {
  const std::string base(100, 'a');
  std::vector<std::string> others = {base.substr(0, 99), base + '\0', std::string(100, '\0')};
  for (std::size_t at : {0u, 50u, 98u, 99u}) {
    std::string changed = base;
    changed[at] = 'b';
    others.push_back(changed);
  }
  std::string swapped = base;
  swapped[0] = 'x';
  swapped[8] = 'y';
  std::string swapped_back = base;
  swapped_back[0] = 'y';
  swapped_back[8] = 'x';
  others.push_back(swapped);
  // The same two bytes at places 0 and 8, swapped, must differ, so the value depends on where each
  // byte sits.
  EXPECT_NE(hash_in_pieces(swapped, 100), hash_in_pieces(swapped_back, 100));
  for (const std::string& o : others) EXPECT_NE(hash_in_pieces(o, 100), hash_in_pieces(base, 100)) << o.size();
  // An empty input and one zero byte must differ, so a zero byte is never the same as no byte.
  EXPECT_NE(hash_in_pieces("", 1), hash_in_pieces(std::string(1, '\0'), 1));
}

}  // namespace
