#pragma once
// Reads the records of a dBase III table in file order, for programs that
// only look: one open, a header checked as Table checks it, then the records
// through a large buffer, so a year of tables reads at the speed of the disk.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dbase/dbf_format.hpp"
#include "platform/unique_fd.hpp"

namespace dbase {

class RecordReader {
 public:
  // Bytes read from the file at a time (whole records).
  static constexpr std::size_t kBufferSize = 1 << 20;

  // Opens the table `dos_name` (the whole file name, extension included)
  // and reads its header. A file that cannot be opened, or is not a regular
  // file, is a run-time error; one that is not a sound dBase III table a
  // TableError.
  explicit RecordReader(std::string_view dos_name);

  const Header& header() const { return header_; }
  const std::string& file_name() const { return name_; }

  // The field's index, matched as Table matches it; nullopt when missing.
  std::optional<std::size_t> find_field(std::string_view field) const;

  // The next record (its deletion flag first), as many as the header
  // counts; false after the last. The view stays valid until the next call.
  bool next(std::string_view& record);
  // The next call of `next` gives record `first` (from 1): the ones before
  // are not read. Only before the first call of `next`.
  void start_at(std::uint32_t first);
  // The number (from 1) of the record `next` gave last.
  std::uint32_t number() const { return number_; }

  // The text of field `index` in `record`, blanks at its end dropped.
  std::string_view text(std::string_view record, std::size_t index) const;

 private:
  platform::UniqueFd fd_;
  std::string name_;
  Header header_;
  std::string buffer_;
  std::size_t pos_ = 0, end_ = 0;
  std::uint32_t number_ = 0;
  std::uint32_t buffered_ = 0;  // records read into the buffer so far
};

// A record marked deleted ('*'): no longer part of the table's data.
inline bool is_deleted(std::string_view record) { return !record.empty() && record[0] == '*'; }

}  // namespace dbase
