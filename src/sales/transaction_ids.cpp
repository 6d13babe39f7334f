/*
 * Keeps each distinct ID once in bytes_ and its first place in entries_, and finds it through
 * slots_, a power-of-two table probed linearly from the ID's hash. note calls reserve before each
 * insert, so the table stays at most half full.
 */
#include "sales/transaction_ids.hpp"

namespace sales {

namespace {

// FNV-1a: IDs are short, and this spreads them well enough.
std::uint32_t hash_of(std::string_view id) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // The 64-bit hash is folded to 32 bits by XOR-ing its halves.
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

void TransactionIds::reserve(std::size_t more) {
  // At most half full, so a search ends soon.
  std::size_t wanted = slots_.size();
  while ((entries_.size() + more) * 2 > wanted) wanted *= 2;
  if (wanted != slots_.size()) grow_to(wanted);
}

TransactionIds::Place TransactionIds::note(std::string_view id, Place place, bool& seen_before) {
  reserve(1);
  const std::uint32_t hash = hash_of(id);
  const std::size_t mask = slots_.size() - 1;
  // The loop always ends, because at most half the slots are full.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.entry == 0) {
      entries_.push_back({static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(id.size()), place});
      bytes_ += id;
      slot = Slot{hash, static_cast<std::uint32_t>(entries_.size())};
      seen_before = false;
      return place;
    }
    // Comparing hashes first skips most byte comparisons.
    if (slot.hash != hash) continue;
    const Entry& e = entries_[slot.entry - 1];
    if (std::string_view(bytes_).substr(e.at, e.length) == id) {
      seen_before = true;
      return e.first;
    }
  }
}

void TransactionIds::grow_to(std::size_t slots) {
  // Entries are reinserted by their stored hash, so no ID is rehashed and the indices in entries_
  // stay valid.
  std::vector<Slot> old(slots);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.entry == 0) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

}  // namespace sales
