#pragma once
// A change made through the rollback journal (storage/rollback_journal.hpp)
// by a caller that makes its new bytes a piece at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/record_file.hpp"
#include "storage/rollback_journal.hpp"

namespace storage {

// One all-or-nothing change in two passes over its new bytes, for a caller
// that makes them a piece at a time and cannot hold them all:
//   plan() each piece in order (the old bytes it replaces are kept),
//   begin() writes and flushes the journal,
//   write() the same pieces again in the same order,
//   commit() flushes the file and ends the change.
// A piece written differs from the one planned, an error, or the end of the
// object before commit() rolls the file back. Signals are held back from
// begin() to the object's end. The file's length becomes `new_size`.
class StagedChange {
 public:
  // `known`: as for change_all_or_nothing.
  explicit StagedChange(RecordFile& file, Patch known = {});
  ~StagedChange();
  StagedChange(const StagedChange&) = delete;
  StagedChange& operator=(const StagedChange&) = delete;

  // `old_bytes`: what the file holds from `offset` on, when the caller has
  // just read it; otherwise it is read here.
  void plan(std::uint64_t offset, std::string_view bytes, std::string_view old_bytes = {});
  // Makes the replacement of a whole file beside this one (a list the
  // records refer to) part of the same change: its old bytes go into the
  // journal, its new ones take its place at the commit. Before begin().
  void replace_companion(const std::string& dos_name, std::string bytes);
  // False when no byte would change: then write() and commit() do nothing.
  bool begin(std::uint64_t new_size);
  void write(std::uint64_t offset, std::string_view bytes);
  void commit();

 private:
  // Writes the very pieces it planned: they need no checking.
  friend void change_all_or_nothing(RecordFile& file, const std::vector<Patch>& patches, std::uint64_t new_size,
                                    Patch known, const Companion* companion);
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace storage
