#pragma once
// Where each transaction ID was seen, for the finding of an ID in two
// places. A year of tables holds a quarter of a million IDs: they are kept
// one after the other in one block of bytes, found through an
// open-addressing table of 8-byte slots, so that looking one up costs about
// one cache miss instead of a node allocation.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sales {

class TransactionIds {
 public:
  struct Place {
    std::uint32_t table = 0, record = 0;
  };

  // Notes that `id` was seen at `place`; the first place it was seen when
  // it was seen before (then `seen_before` is set), else `place` itself.
  Place note(std::string_view id, Place place, bool& seen_before);
  // Room for `more` IDs without growing the table on the way.
  void reserve(std::size_t more);

 private:
  struct Entry {
    std::uint32_t at = 0, length = 0;  // in bytes_
    Place first;
  };
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // in entries_, plus one (0: an empty slot)
  };
  void grow_to(std::size_t slots);

  std::string bytes_;
  std::vector<Entry> entries_;
  std::vector<Slot> slots_ = std::vector<Slot>(1024);
};

}  // namespace sales
