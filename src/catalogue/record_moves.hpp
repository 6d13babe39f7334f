#pragma once
// Bulk changes inside a record file. The store program may have the file
// open, so records are changed in place (never by writing a replacement
// file), and every change that moves or rewrites more than one record is
// all or nothing: it goes through the rollback journal
// (storage/rollback_journal.hpp), so a kill, a hang-up, a run-time error
// or a full disk part-way leaves the old records or the new ones, never a
// mix. Only the records that really change are written (and saved in the
// journal): renumbering numbered records writes nothing.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/failure.hpp"
#include "storage/record_file.hpp"
#include "storage/rollback_journal.hpp"

namespace catalogue {

// Record numbers are 16-bit signed integers: a record file holds at most
// this many records.
inline constexpr std::size_t kMaxRecords = 32767;

// An insert into a file that already holds kMaxRecords records. The
// screens look (is_full) before they insert, so one that reaches
// run_program is an internal error.
class RecordFileFull : public platform::InternalError {
 public:
  explicit RecordFileFull(const std::string& name)
      : platform::InternalError(name + " holds the most records it can") {}
};

// The file holds kMaxRecords records: no insert fits any more.
bool is_full(const storage::RecordFile& file);

// Replaces the records from `first` to the end of the file, which read as
// `old_tail`, with `new_tail` (whole records; the file ends after them).
// `companion`, when given, is a file beside it replaced in the same change.
void replace_records_from(storage::RecordFile& file, std::size_t first, std::string_view old_tail,
                          std::string_view new_tail, const storage::Companion* companion = nullptr);

// Replaces every record of `file`, which read as `old_all`, with the one
// `append_record(position, into)` appends to `into`: the same count, as one
// change. The new records are made a megabyte at a time, twice over (once
// to plan the change, once to write it), instead of being held whole beside
// the old ones: `append_record` must give the same bytes both times. A
// megabyte with no change in it is neither journalled nor written; one with
// a change is written whole, and only its changed bytes are journalled.
void replace_all_records(storage::RecordFile& file, std::string_view old_all,
                         const std::function<void(std::size_t position, std::string& into)>& append_record);

// Opens a gap of one record at `position` (0 to count): the records from
// there move up one place and `record` is written into the gap. A full file
// throws RecordFileFull and stays as it is.
void insert_record(storage::RecordFile& file, std::size_t position, const std::string& record);

// Removes the record at `position` (0 to count - 1): the later records move
// down one place and the file is cut by one record. A position past the end
// changes nothing.
void delete_record(storage::RecordFile& file, std::size_t position);

// Removes every record `doomed` picks; the others close up in their order,
// exactly as deleting the picked ones one at a time would leave them.
// Returns how many went. `companion`, as for replace_records_from, is
// replaced even when no record goes.
std::size_t delete_matching(storage::RecordFile& file, const std::function<bool(std::string_view record)>& doomed,
                            const storage::Companion* companion = nullptr);

// Visits every record in file order.
void scan_records(const storage::RecordFile& file,
                  const std::function<void(std::string_view record, std::size_t position)>& visit);

// Lets `change` alter any record in file order; whatever it altered is
// written back in place, as one change (with `companion`, as for
// replace_records_from).
void rewrite_records(storage::RecordFile& file,
                     const std::function<void(std::string& record, std::size_t position)>& change,
                     const storage::Companion* companion = nullptr);

// The records (whole records of `record_size` bytes) ordered by `key`,
// compared as unsigned bytes; records with equal keys keep their order.
std::string stable_sorted(std::string_view records, std::size_t record_size,
                          const std::function<std::string(std::string_view record)>& key);

}  // namespace catalogue
