#pragma once
// The bytes of a rollback journal (its layout is described in
// storage/rollback_journal.hpp): written piece by piece without first
// gathering them in one buffer, and read back whole. A checksum over the
// pieces tells a complete journal from one a kill left half written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace storage::journal_format {

// Old bytes of the file from `offset` on.
struct Run {
  std::uint64_t offset = 0;
  std::string_view bytes;
};

struct Journal {
  std::uint64_t old_size = 0;
  std::vector<Run> runs;
  // A file beside it that the change replaces whole: its name in the same
  // directory and its old bytes.
  std::optional<std::string_view> companion;
  std::string_view companion_bytes;
};

// Writes `j` to `fd` (a failure is a platform::RuntimeError naming `name`).
void write(int fd, const Journal& j, const std::string& name);

// Fills `j` with views into `bytes` when they are a whole, undamaged
// journal; false otherwise.
bool parse(std::string_view bytes, Journal& j);

// A cheap hash of some bytes, the one the checksum is built from.
std::uint64_t piece_hash(std::string_view bytes);

}  // namespace storage::journal_format
