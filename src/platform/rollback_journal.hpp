#pragma once
// All-or-nothing changes to a file that stays in place (the store program
// may hold it open, so it is never replaced by another file), with a
// rollback journal in the manner of SQLite:
//
//  1. before the first byte of the file is overwritten, the bytes about to
//     be overwritten or cut off and the file's old length are written to a
//     journal beside it (its name + "-journal"), which is flushed to disk;
//  2. the changes are made and the file is flushed;
//  3. deleting the journal is the moment the change counts as made.
//
// A journal found beside a file is played back before anybody writes the
// file again (RecordFile::open does it, and the editor at start-up): the
// old bytes go back and the file is cut to its old length. A journal that
// is incomplete or damaged was being written when the process ended, before
// the file was touched, and is simply removed.
//
// A change that fails part-way (a full disk, an I/O error) is rolled back at
// once, and the error goes on to the caller. Hang-up and terminate signals
// are held back while a change is under way (DeferredSignals).
//
// Layout of a journal (integers 64-bit little-endian):
//   "KORVJNL1", old length, number of runs,
//   per run: offset, length, the old bytes,
//   a checksum of everything before it.
// "KORVJNL2" adds, before the checksum, a file beside it that the change
// replaces whole: its name's length and name, its old length and bytes.
// Playback puts that file back first, then the runs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.hpp"

namespace platform {

// The journal of the file at host path `target` (links already followed).
std::string journal_name(const std::string& target);

// Plays back and removes a journal found beside `target`. True when one was
// played back. `name` names the file in a RuntimeError.
bool recover_journal(const std::string& target, const std::string& name);

// Throws away a journal beside `target` without playing it back (the file
// is being created anew).
void discard_journal(const std::string& target);

// New bytes for the file from `offset` on.
struct Patch {
  std::uint64_t offset = 0;
  std::string_view bytes;
};

// A whole file beside the record file, replaced in the same change (see
// StagedChange::replace_companion): its DOS name and its new bytes.
struct Companion {
  std::string dos_name;
  std::string bytes;
};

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
  // `known`: as for change_all_or_nothing below.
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

// Writes `patches` into `file` and gives it the length `new_size`, all or
// nothing. Patches may reach past the old end; a shorter `new_size` cuts the
// file. Nothing to change (the same length, and no patch or only patches of
// the bytes already there) writes nothing at all: not even a journal.
// `known`, when the caller has read them already, are the bytes the file
// holds from its offset on: the journal takes old bytes from there instead
// of reading them again. `companion`, when given, is replaced in the same
// change.
void change_all_or_nothing(RecordFile& file, const std::vector<Patch>& patches,
                           std::uint64_t new_size, Patch known = {}, const Companion* companion = nullptr);

}  // namespace platform
