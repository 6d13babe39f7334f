/*
 * Reads and writes fixed-size records through one open descriptor, record n at byte n times the
 * record size. open plays back any journal left beside the file before opening it, and create
 * throws that journal away before emptying the file. Reads and writes go through positioned I/O,
 * so no file position is shared between calls; count divides the current size.
 */
#include "storage/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/large_buffer.hpp"
#include "platform/link_target.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "storage/rollback_journal.hpp"

namespace storage {

// A record size of 0 becomes 1, so count and every offset never divide or multiply by zero.
RecordFile::RecordFile(platform::UniqueFd fd, std::string name, std::string target, std::size_t record_size)
    : fd_(std::move(fd)),
      name_(std::move(name)),
      target_(std::move(target)),
      record_size_(record_size == 0 ? 1 : record_size) {}

RecordFile RecordFile::open(std::string_view dos_name, std::size_t record_size) {
  std::string name(dos_name);
  std::string target = platform::follow_links(platform::host_path(dos_name));
  // Played back before the open, so the descriptor only ever sees the file with its old bytes
  // restored.
  recover_journal(target, name);
  platform::UniqueFd fd = platform::open_regular_or_fail(target, O_RDWR, name);
  return RecordFile(std::move(fd), std::move(name), std::move(target), record_size);
}

RecordFile RecordFile::create(std::string_view dos_name, std::size_t record_size) {
  std::string name(dos_name);
  std::string target = platform::follow_links(platform::host_path(dos_name));
  discard_journal(target);
  platform::UniqueFd fd = platform::create_file(target, O_RDWR | O_TRUNC, 0644, name);
  return RecordFile(std::move(fd), std::move(name), std::move(target), record_size);
}

std::size_t RecordFile::count() const {
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) platform::throw_os_error(errno, name_);
  // Whole records only: a 250-byte file with 100-byte records counts 2, and its 50-byte tail is
  // ignored.
  return static_cast<std::size_t>(st.st_size) / record_size_;
}

std::string RecordFile::read(std::size_t n) const { return read_range(n, 1); }

std::string RecordFile::read_range(std::size_t first, std::size_t count) const {
  std::string data;
  append_range(data, first, count);
  return data;
}

void RecordFile::append_range(std::string& out, std::size_t first, std::size_t count) const {
  const std::size_t at = out.size();
  // For example, first 3, count 2, size 100 reads 200 bytes from offset 300.
  const std::size_t length = count * record_size_;
  platform::reserve_large(out, at + length);
  out.resize(at + length);
  std::size_t got =
      platform::pread_full(fd_.get(), out.data() + at, length, static_cast<off_t>(first * record_size_), name_);
  // Reading past the last whole record is the DOS "read beyond end of file".
  if (got < length) {
    // `out` goes back to what it held before, so a short read appends nothing; 100 is the DOS
    // error code.
    out.resize(at);
    throw platform::RuntimeError(100, name_, "Disk read error");
  }
}

void RecordFile::write(std::size_t n, std::string_view record) {
  // With 8-byte records, "abc" is written as abc followed by five zero bytes; longer input is cut
  // at 8.
  std::string data(record.substr(0, record_size_));
  data.resize(record_size_, '\0');
  write_range(n, data);
}

void RecordFile::write_range(std::size_t first, std::string_view records) {
  platform::pwrite_full(fd_.get(), records.data(), records.size(), static_cast<off_t>(first * record_size_), name_);
}

void RecordFile::truncate(std::size_t n) {
  platform::truncate_fd(fd_.get(), static_cast<off_t>(n * record_size_), name_);
}

void RecordFile::sync() { platform::sync_fd(fd_.get(), name_); }

void RecordFile::close() {
  // A failed close is reported as an error naming the file.
  if (const int err = fd_.close(); err != 0) platform::throw_os_error(err, name_);
}

}  // namespace storage
