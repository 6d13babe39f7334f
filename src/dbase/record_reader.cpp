/*
 * Keeps the table's descriptor open for the reader's life, checks the header once in the
 * constructor, then hands out records from a buffer refilled by positioned reads. pos_ and end_
 * bound the unread records in buffer_. buffered_ counts the records fetched from the file, and
 * number_ counts those handed out. start_at sets both counters to skip records unread.
 */
#include "dbase/record_reader.hpp"

#include <fcntl.h>

#include <algorithm>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/open_regular.hpp"
#include "platform/text.hpp"

namespace dbase {

RecordReader::RecordReader(std::string_view dos_name)
    : fd_(platform::open_regular_or_fail(platform::host_path(dos_name), O_RDONLY, std::string(dos_name))),
      name_(dos_name) {
  const std::uint64_t size = platform::file_size(fd_.get(), name_);
  // Reads the fixed 32 bytes, then rereads from 0 when the header length says the descriptors run
  // further.
  std::string bytes = platform::pread_string(fd_.get(), 0, kFileHeaderSize, name_);
  const std::uint16_t length = header_length_of(bytes);
  if (length > bytes.size()) bytes = platform::pread_string(fd_.get(), 0, length, name_);
  header_ = decode_header(bytes, size, name_);
  // Read once from start to end: the kernel may read ahead as far as it likes.
  (void)::posix_fadvise(fd_.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

std::optional<std::size_t> RecordReader::find_field(std::string_view field) const {
  const std::string wanted = platform::trim_blanks(field);
  for (std::size_t i = 0; i < header_.fields.size(); ++i)
    if (platform::equal_nocase(platform::trim_blanks(header_.fields[i].name), wanted)) return i;
  return std::nullopt;
}

bool RecordReader::next(std::string_view& record) {
  const std::size_t length = header_.record_length;
  if (pos_ + length > end_) {
    if (buffered_ >= header_.record_count) return false;
    // At least one record per block, even one longer than the buffer: a length of 100 gives 10485
    // records per 1 MiB read.
    const std::size_t per_block = std::max<std::size_t>(1, kBufferSize / length);
    const std::size_t count = std::min<std::size_t>(per_block, header_.record_count - buffered_);
    buffer_.resize(count * length);
    const std::uint64_t at = header_.header_length + std::uint64_t{buffered_} * length;
    // The header was checked against the file's size, so a short read means
    // the file shrank since: its records end there.
    const std::size_t got =
        platform::pread_full(fd_.get(), buffer_.data(), buffer_.size(), static_cast<off_t>(at), name_);
    if (got < length) return false;
    buffered_ += static_cast<std::uint32_t>(got / length);
    pos_ = 0;
    // Any partial record at the end is dropped from end_, and because buffered_ counts whole
    // records only, the next refill reads it again from the file.
    end_ = got - got % length;
  }
  record = std::string_view(buffer_).substr(pos_, length);
  pos_ += length;
  ++number_;
  return true;
}

void RecordReader::start_at(std::uint32_t first) {
  // 0 and 1 both skip nothing. A first beyond the count is clamped, so next returns false at once:
  // first 5 on 3 records skips 3.
  const std::uint32_t skipped = first == 0 ? 0 : std::min(first - 1, header_.record_count);
  buffered_ = number_ = skipped;
  pos_ = end_ = 0;
}

std::string_view RecordReader::text(std::string_view record, std::size_t index) const {
  return field_text(record, header_.fields[index]);
}

}  // namespace dbase
