/*
 * Bulk record edits are turned into byte patches and handed to the storage layer's all-or-nothing
 * change, together with the old bytes it should put back. insert_record and delete_record read the
 * tail from the position on and write it again one record higher or lower. delete_matching and
 * rewrite_records build the new tail in memory and pass it to replace_records_from, which writes
 * only the runs of records that differ. replace_all_records instead makes its new records a piece
 * at a time through a StagedChange: it plans every piece, then begins, writes and commits.
 * scan_records and stable_sorted only read.
 */
#include "catalogue/record_moves.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "platform/large_buffer.hpp"
#include "storage/rollback_journal.hpp"
#include "storage/staged_change.hpp"

namespace catalogue {

namespace {

// Records read a chunk at a time by the scans (a few megabytes at most).
constexpr std::size_t kScanChunk = 4096;
// Unchanged records between two changed ones that are written along with
// them rather than splitting the write.
constexpr std::size_t kJoinGap = 8;
// New records made at a time by replace_all_records.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// Holds the whole file in memory at once (count × record size bytes).
std::string whole_file(const storage::RecordFile& file) {
  return file.read_range(0, file.count());
}

}  // namespace

// Uses >=, so a count somehow above kMaxRecords also counts as full.
bool is_full(const storage::RecordFile& file) { return file.count() >= kMaxRecords; }

void replace_records_from(storage::RecordFile& file, std::size_t first, std::string_view old_tail,
                          std::string_view new_tail, const storage::Companion* companion) {
  const std::size_t size = file.record_size();
  // Offsets are in bytes and counts are in whole records; trailing bytes short of a record are
  // ignored.
  const std::size_t old_n = old_tail.size() / size;
  const std::size_t new_n = new_tail.size() / size;
  auto differs = [&](std::size_t i) {
    // A record past the old tail's end is always new, so it is always written.
    return i >= old_n || old_tail.substr(i * size, size) != new_tail.substr(i * size, size);
  };
  std::vector<storage::Patch> patches;
  // Runs of changed records are grouped into one patch while no more than kJoinGap unchanged
  // records lie between them. Example: records 2 and 9 differ and 3 to 8 match, so end becomes 10
  // and one patch covers records 2 to 9. Records 2 and 12 give two patches, because the scan from
  // end 3 stops at 11.
  for (std::size_t i = 0; i < new_n;) {
    if (!differs(i)) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;  // one past the last changed record of this run
    for (std::size_t j = end; j < new_n && j <= end + kJoinGap; ++j)
      if (differs(j)) end = j + 1;
    patches.push_back(storage::Patch{(first + i) * size, new_tail.substr(i * size, (end - i) * size)});
    i = end;
  }
  // The new length cuts the file when the new tail is shorter and grows it when it is longer. The
  // old tail at `first` is what a rollback writes back.
  storage::change_all_or_nothing(file, patches, (first + new_n) * size,
                                  storage::Patch{first * size, old_tail}, companion);
}

void replace_all_records(storage::RecordFile& file, std::string_view old_all,
                         const std::function<void(std::size_t position, std::string& into)>& append_record) {
  const std::size_t size = file.record_size();
  const std::size_t count = old_all.size() / size;
  // Example: with 67-byte records a piece holds 1048576 / 67 = 15650 records. The max keeps at
  // least one record per piece even when a record is larger than the piece size.
  const std::size_t per_piece = std::max<std::size_t>(1, kPieceBytes / size);
  std::string piece;
  piece.reserve(per_piece * size);
  // Makes the piece of records from `first`; false when it holds what the
  // file holds there already (it is then neither planned nor written).
  auto make_piece = [&](std::size_t first) {
    piece.clear();
    const std::size_t end = std::min(count, first + per_piece);
    for (std::size_t i = first; i < end; ++i) append_record(i, piece);
    // Checks the size before the comparison, so a wrong-sized record stops the change during
    // planning, before anything is written.
    if (piece.size() != (end - first) * size) throw std::logic_error("a record made of the wrong size");
    return piece != old_all.substr(first * size, piece.size());
  };
  storage::StagedChange change(file, storage::Patch{0, old_all});
  // The first pass only plans; the pieces are made again in the second pass, so the two passes
  // must agree.
  for (std::size_t first = 0; first < count; first += per_piece)
    if (make_piece(first)) change.plan(first * size, piece);
  // The file keeps its length. When begin returns false, nothing is written and commit is not
  // reached.
  if (!change.begin(count * size)) return;
  for (std::size_t first = 0; first < count; first += per_piece)
    if (make_piece(first)) change.write(first * size, piece);
  change.commit();
}

void insert_record(storage::RecordFile& file, std::size_t position, const std::string& record) {
  const std::size_t count = file.count();
  if (count >= kMaxRecords) throw RecordFileFull(file.name());
  // A position past the end is clamped, so the insert appends.
  position = std::min(position, count);
  const std::size_t size = file.record_size();
  const std::string old_tail = file.read_range(position, count - position);
  std::string fresh = record;
  // Pads a short record with NUL bytes and cuts a long one, so the file stays a whole number of
  // records.
  fresh.resize(size, '\0');
  // Every record from the gap on moves: written as they were read, one
  // place further up.
  const std::uint64_t at = position * size;
  // Example: count 3, size 67, position 1. The new record goes to bytes 67 to 133, old records 1
  // and 2 go to byte 134 on, and the length becomes 268. A rollback rewrites the old tail at byte
  // 67 and cuts the file back.
  storage::change_all_or_nothing(file, {storage::Patch{at, fresh}, storage::Patch{at + size, old_tail}},
                                  (count + 1) * size, storage::Patch{at, old_tail});
}

void delete_record(storage::RecordFile& file, std::size_t position) {
  const std::size_t count = file.count();
  // A position past the end names no record: cutting the file there would
  // take the last record with it.
  if (position >= count) return;
  const std::size_t size = file.record_size();
  const std::string old_tail = file.read_range(position, count - position);
  const std::uint64_t at = position * size;
  std::vector<storage::Patch> moved;
  // When the last record is the one deleted, the tail is that record alone and nothing moves; the
  // cut to (count - 1) records does all the work.
  if (old_tail.size() > size) moved.push_back(storage::Patch{at, std::string_view(old_tail).substr(size)});
  storage::change_all_or_nothing(file, moved, (count - 1) * size, storage::Patch{at, old_tail});
}

std::size_t delete_matching(storage::RecordFile& file, const std::function<bool(std::string_view record)>& doomed,
                            const storage::Companion* companion) {
  const std::size_t size = file.record_size();
  const std::string all = whole_file(file);
  const std::size_t count = all.size() / size;
  std::size_t first = count;
  // Finds only the first doomed record; everything before it stays untouched and is never written.
  for (std::size_t i = 0; i < count && first == count; ++i)
    if (doomed(std::string_view(all).substr(i * size, size))) first = i;
  // With a companion, the change still runs: first == count gives empty tails and removed stays 0,
  // so only the companion is replaced.
  if (first == count && companion == nullptr) return 0;
  const std::string_view old_tail = std::string_view(all).substr(first * size);
  std::string kept;
  platform::reserve_large(kept, old_tail.size());
  std::size_t removed = 0;
  for (std::size_t i = first; i < count; ++i) {
    std::string_view record = std::string_view(all).substr(i * size, size);
    // The record at `first` is already known to be doomed, so `doomed` runs at most once per
    // record. Example: A B C D with B and D doomed gives first 1, kept "C", removed 2, and the
    // file ends after two records.
    if (i == first || doomed(record))
      ++removed;
    else
      kept.append(record);
  }
  replace_records_from(file, first, old_tail, kept, companion);
  return removed;
}

void scan_records(const storage::RecordFile& file,
                  const std::function<void(std::string_view record, std::size_t position)>& visit) {
  const std::size_t size = file.record_size();
  const std::size_t count = file.count();
  for (std::size_t first = 0; first < count;) {
    // Reads at most kScanChunk records at a time, so memory stays bounded; the positions passed on
    // are file positions. The count is taken once, before the first read.
    std::size_t n = std::min(kScanChunk, count - first);
    const std::string chunk = file.read_range(first, n);
    for (std::size_t i = 0; i < n; ++i)
      visit(std::string_view(chunk).substr(i * size, size), first + i);
    first += n;
  }
}

void rewrite_records(storage::RecordFile& file,
                     const std::function<void(std::string& record, std::size_t position)>& change,
                     const storage::Companion* companion) {
  const std::size_t size = file.record_size();
  const std::string old_all = whole_file(file);
  const std::size_t count = old_all.size() / size;
  std::string new_all;
  platform::reserve_large(new_all, old_all.size());
  new_all = old_all;
  std::string record;
  for (std::size_t i = 0; i < count; ++i) {
    record.assign(new_all, i * size, size);
    change(record, i);
    // Pads or cuts whatever `change` left back to the record size, so a record can never shift its
    // neighbours.
    record.resize(size, '\0');
    new_all.replace(i * size, size, record);
  }
  // Records `change` left alone compare equal and are not written, so a pass that alters nothing
  // writes no records.
  replace_records_from(file, 0, old_all, new_all, companion);
}

std::string stable_sorted(std::string_view records, std::size_t record_size,
                          const std::function<std::string(std::string_view record)>& key) {
  const std::size_t count = records.size() / record_size;
  std::vector<std::string> keys(count);
  // Each key is made once per record, not once per comparison.
  for (std::size_t i = 0; i < count; ++i) keys[i] = key(records.substr(i * record_size, record_size));
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // std::string compares through char_traits<char>, which orders as unsigned
  // char, and a prefix sorts first.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::string sorted;
  sorted.reserve(count * record_size);
  // Only whole records are copied; trailing bytes short of a record are dropped.
  for (std::size_t i : order) sorted.append(records.substr(i * record_size, record_size));
  return sorted;
}

}  // namespace catalogue
