#include "platform/large_buffer.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

// Below this, a few hundred faults cost less than the advice.
constexpr std::size_t kLarge = std::size_t{4} << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void reserve_large(std::string& bytes, std::size_t size) {
  const std::size_t had = bytes.capacity();
  bytes.reserve(size);
  if (size < kLarge || bytes.capacity() == had) return;
  // The advice covers the whole huge pages inside the new room, before
  // anything is written there. Refused advice (no huge pages) changes nothing.
  const auto first = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t from = (first + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t to = (first + bytes.capacity()) & ~(kHugePage - 1);
  if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace platform
