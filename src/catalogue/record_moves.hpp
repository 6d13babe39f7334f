#pragma once
// Bulk moves inside a record file. The store program may have the file open,
// so records are shifted in place (never by writing a replacement file), but
// a chunk of records at a time: one read and one write per chunk instead of
// one per record.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/record_file.hpp"

namespace catalogue {

// Records per chunk of a bulk pass (a few megabytes at the largest record).
inline constexpr std::size_t kChunkRecords = 4096;

// Opens a gap of one record at `position` (0 to count): the records from
// there move up one place and `record` is written into the gap.
void insert_record(platform::RecordFile& file, std::size_t position, const std::string& record);

// Removes the record at `position` (0 to count - 1): the later records move
// down one place and the file is cut by one record. A position past the end
// changes nothing.
void delete_record(platform::RecordFile& file, std::size_t position);

// Visits every record in file order, a chunk at a time.
void scan_records(const platform::RecordFile& file,
                  const std::function<void(std::string_view record, std::size_t position)>& visit);

// Lets `change` alter every record in file order; each chunk is written back
// in place once it has been visited.
void rewrite_records(platform::RecordFile& file,
                     const std::function<void(std::string& record, std::size_t position)>& change);

// The records (whole records of `record_size` bytes) ordered by `key`,
// compared as unsigned bytes; records with equal keys keep their order.
std::string stable_sorted(std::string_view records, std::size_t record_size,
                          const std::function<std::string(std::string_view record)>& key);

}  // namespace catalogue
