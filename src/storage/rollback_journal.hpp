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
// are held back while a change is under way (platform::DeferredSignals).
//
// Layout of a journal (integers 64-bit little-endian):
//   "KORVJNL1", old length, number of runs,
//   per run: offset, length, the old bytes,
//   a checksum of everything before it.
// "KORVJNL2" adds, before the checksum, a file beside it that the change
// replaces whole: its name's length and name, its old length and bytes.
// Playback puts that file back first, then the runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/record_file.hpp"

namespace storage {

// The journal of the file at host path `target` (links already followed).
std::string journal_name(const std::string& target);

// Plays back and removes a journal found beside `target`. True when one was
// played back. `name` names the file in a platform::RuntimeError.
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
// StagedChange::replace_companion, storage/staged_change.hpp): its DOS name
// and its new bytes.
struct Companion {
  std::string dos_name;
  std::string bytes;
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

}  // namespace storage
