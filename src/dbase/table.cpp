#include "dbase/table.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dbase/field_values.hpp"
#include "dbase/table_error.hpp"
#include "platform/clock.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"

namespace dbase {

namespace {

// Appended records are written in blocks of about this size.
constexpr std::size_t kFlushBytes = 1 << 20;

std::uint64_t size_of(int fd, const std::string& name) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) platform::throw_os_error(errno, name);
  return static_cast<std::uint64_t>(st.st_size);
}

// Opened without waiting: a FIFO or a device under the table's name must be
// refused, not block the run.
int open_or_fail(const std::string& name, int flags) {
  int fd = ::open(platform::host_path(name).c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) platform::throw_os_error(errno, name);
  struct stat st {};
  int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (err == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw platform::RuntimeError(EINVAL, name, "Not a regular file");
  }
  if (err != 0) {
    ::close(fd);
    platform::throw_os_error(err, name);
  }
  return fd;
}

// Writes that only overwrite bytes the file already has need no new space,
// so putting the old bytes back works even on a full disk; they bypass the
// fault seam for the same reason.
void restore_bytes(int fd, const std::string& bytes, std::uint64_t at) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

Table::~Table() { roll_back(); }

Header Table::read_header(int fd) const {
  std::uint64_t size = size_of(fd, file_name_);
  std::string bytes = platform::pread_string(fd, 0, kFileHeaderSize, file_name_);
  std::uint16_t length = header_length_of(bytes);
  if (length > bytes.size() && !bytes.empty()) bytes = platform::pread_string(fd, 0, length, file_name_);
  return decode_header(bytes, size, file_name_);
}

void Table::Init(std::string_view name) {
  roll_back();
  file_name_ = std::string(name) + ".DBF";
  int fd = open_or_fail(file_name_, O_RDONLY);
  try {
    header_ = read_header(fd);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

void Table::Open() {
  if (file_name_.empty()) throw TableError("a table was opened before it was bound to a file");
  roll_back();
  int fd = open_or_fail(file_name_, O_RDWR);
  try {
    header_ = read_header(fd);
    original_size_ = size_of(fd, file_name_);
    original_prefix_.assign(kFileHeaderSize, '\0');
    platform::pread_full(fd, original_prefix_.data(), kFileHeaderSize, 0, file_name_);
    original_tail_.assign(original_size_ - header_.data_end(), '\0');
    platform::pread_full(fd, original_tail_.data(), original_tail_.size(),
                         static_cast<off_t>(header_.data_end()), file_name_);
  } catch (...) {
    ::close(fd);
    throw;
  }
  fd_ = fd;
  count_ = flushed_ = header_.record_count;
  current_ = 0;
  pending_.clear();
  written_ = false;
  record_.assign(header_.record_length, ' ');
}

std::optional<std::size_t> Table::find_field(std::string_view field) const {
  std::string wanted = platform::trim_blanks(field);
  for (std::size_t i = 0; i < header_.fields.size(); ++i)
    if (platform::equal_nocase(platform::trim_blanks(header_.fields[i].name), wanted)) return i;
  return std::nullopt;
}

std::size_t Table::field_index(std::string_view field) const {
  if (auto i = find_field(field)) return *i;
  throw TableError(platform::trim_blanks(field) + " not a field of " + file_name_);
}

void Table::not_open() const {
  throw TableError("a field of " + file_name_ + " was stored before the table was opened");
}

void Table::Blank() { record_.assign(header_.record_length, ' '); }

void Table::FieldPut(std::string_view field, std::string_view text) { FieldPut(field_index(field), text); }

void Table::DatePut(std::size_t field_index, std::string_view text) {
  FieldPut(field_index, dbase_date(text, platform::now().year).value_or(std::string(8, ' ')));
}

void Table::DatePut(std::string_view field, std::string_view text) { DatePut(field_index(field), text); }

void Table::Append() {
  if (fd_ < 0) throw TableError("a record was appended to " + file_name_ + " before it was opened");
  // Flushing before rather than after keeps the new record in memory, where
  // the PutRec that usually follows finds it.
  if (pending_.size() + record_.size() > kFlushBytes) flush_pending();
  pending_ += record_;
  current_ = ++count_;
  written_ = true;
}

void Table::PutRec(std::uint32_t record_number) {
  if (fd_ < 0 || record_number == 0 || record_number > count_)
    throw TableError("record " + std::to_string(record_number) + " is not a record of " + file_name_);
  if (record_number > flushed_) {
    std::size_t at = std::size_t{record_number - flushed_ - 1} * header_.record_length;
    std::memcpy(pending_.data() + at, record_.data(), record_.size());
  } else {
    std::uint64_t at = header_.header_length + std::uint64_t{record_number - 1} * header_.record_length;
    platform::pwrite_full(fd_, record_.data(), record_.size(), static_cast<off_t>(at), file_name_);
  }
  current_ = record_number;
  written_ = true;
}

void Table::flush_pending() {
  if (pending_.empty()) return;
  std::uint64_t at = header_.header_length + std::uint64_t{flushed_} * header_.record_length;
  platform::pwrite_full(fd_, pending_.data(), pending_.size(), static_cast<off_t>(at), file_name_);
  // The disk starts on these bytes now, while the next block is built, so
  // that the flush at the close has little left to wait for. Only a hint:
  // it changes nothing that is stored.
  (void)::sync_file_range(fd_, static_cast<off_t>(at), static_cast<off_t>(pending_.size()), SYNC_FILE_RANGE_WRITE);
  flushed_ = count_;
  pending_.clear();
}

void Table::commit() {
  flush_pending();
  std::uint64_t end = header_.header_length + std::uint64_t{count_} * header_.record_length;
  platform::pwrite_full(fd_, &kEndOfData, 1, static_cast<off_t>(end), file_name_);
  if (end + 1 < original_size_) platform::truncate_fd(fd_, static_cast<off_t>(end + 1), file_name_);
  platform::DateTime today = platform::now();
  UpdateDate date{today.year, today.month, today.day};
  // The count goes last: until it is on disk the header describes the table
  // as it was opened.
  platform::pwrite_full(fd_, encode_update(date, count_).data(), 7, 1, file_name_);
  // On disk before anyone acts on the records being there (the export
  // deletes its input next).
  platform::sync_fd(fd_, file_name_);
  header_.record_count = count_;
  header_.last_update = date;
}

void Table::Close() {
  if (fd_ < 0) return;
  try {
    if (written_) commit();
  } catch (...) {
    roll_back();
    throw;
  }
  int fd = fd_;
  fd_ = -1;
  pending_.clear();
  if (::close(fd) != 0) platform::throw_os_error(errno, file_name_);
}

void Table::roll_back() noexcept {
  if (fd_ < 0) return;
  // The undo works around the fault seam, as restore_bytes does: it must
  // work when every further step fails (a full disk). A kill during it is
  // the export journal's to mend.
  if (written_) {
    std::uint64_t old_end = original_size_ - original_tail_.size();
    (void)!::ftruncate(fd_, static_cast<off_t>(original_size_));
    restore_bytes(fd_, original_tail_, old_end);
    restore_bytes(fd_, original_prefix_, 0);
  }
  ::close(fd_);
  fd_ = -1;
  pending_.clear();
  count_ = flushed_ = header_.record_count;
  current_ = 0;
  written_ = false;
}

}  // namespace dbase
