#pragma once
// A typed record file: a plain sequence of fixed-size records, record n at
// n * record size. Records are raw bytes; the codecs of each record type give
// them meaning. Every failure is a platform::RuntimeError naming the file.
//
// A file whose size is not a multiple of the record size counts only its
// whole records; the partial tail stays on disk until a write or an explicit
// truncate replaces it.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/unique_fd.hpp"

namespace storage {

class RecordFile {
 public:
  // Opens an existing file for reading and writing (DOS Reset). A rollback
  // journal left beside it by a change that never finished is played back
  // first (storage/rollback_journal.hpp).
  static RecordFile open(std::string_view dos_name, std::size_t record_size);
  // Creates the file anew, empty (DOS Rewrite); a journal beside it is
  // thrown away with the old content.
  static RecordFile create(std::string_view dos_name, std::size_t record_size);

  std::size_t record_size() const { return record_size_; }
  std::size_t count() const;

  std::string read(std::size_t n) const;  // record n; n < count()
  void write(std::size_t n, std::string_view record);  // n <= count(); pads/cuts to size

  // Bulk forms: `count` records from `first`, and whole records from `first`.
  std::string read_range(std::size_t first, std::size_t count) const;
  // The same records appended to `out`, into the room it has reserved.
  void append_range(std::string& out, std::size_t first, std::size_t count) const;
  void write_range(std::size_t first, std::string_view records);

  // Cuts the file after record n - 1 (DOS Seek(n) + Truncate).
  void truncate(std::size_t n);
  void sync();   // durable: the records reach the disk before it returns
  void close();

  const std::string& name() const { return name_; }
  int fd() const { return fd_.get(); }
  // The host path of the file itself (symbolic links followed): its
  // journal lives beside it.
  const std::string& host_target() const { return target_; }

 private:
  RecordFile(platform::UniqueFd fd, std::string name, std::string target, std::size_t record_size);
  platform::UniqueFd fd_;
  std::string name_;
  std::string target_;
  std::size_t record_size_ = 1;
};

}  // namespace storage

