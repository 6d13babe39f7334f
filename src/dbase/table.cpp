#include "dbase/table.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "dbase/field_values.hpp"
#include "dbase/table_error.hpp"
#include "platform/clock.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"
#include "platform/undo_on_failure.hpp"

namespace dbase {

namespace {

// Appended records are written in blocks of about this size.
constexpr std::size_t kFlushBytes = 1 << 20;

// Opened without waiting: a FIFO or a device under the table's name must be
// refused, not block the run. The tables live in a folder the upload's
// account may write: a symbolic link there is refused, never written
// through.
platform::UniqueFd open_or_fail(const std::string& name, int flags) {
  return platform::open_regular_no_link(platform::host_path(name), flags, name);
}

}  // namespace

Table::~Table() { roll_back(); }

Header Table::read_header(int fd) const {
  std::uint64_t size = platform::file_size(fd, file_name_);
  std::string bytes = platform::pread_string(fd, 0, kFileHeaderSize, file_name_);
  std::uint16_t length = header_length_of(bytes);
  if (length > bytes.size() && !bytes.empty()) bytes = platform::pread_string(fd, 0, length, file_name_);
  return decode_header(bytes, size, file_name_);
}

void Table::Init(std::string_view name) {
  roll_back();
  file_name_ = std::string(name) + ".DBF";
  const platform::UniqueFd fd = open_or_fail(file_name_, O_RDONLY);
  header_ = read_header(fd.get());
}

void Table::Open() {
  if (file_name_.empty()) throw TableError("a table was opened before it was bound to a file");
  roll_back();
  platform::UniqueFd fd = open_or_fail(file_name_, O_RDWR);
  header_ = read_header(fd.get());
  original_size_ = platform::file_size(fd.get(), file_name_);
  original_prefix_.assign(kFileHeaderSize, '\0');
  platform::pread_full(fd.get(), original_prefix_.data(), kFileHeaderSize, 0, file_name_);
  original_tail_.assign(original_size_ - header_.data_end(), '\0');
  platform::pread_full(fd.get(), original_tail_.data(), original_tail_.size(),
                       static_cast<off_t>(header_.data_end()), file_name_);
  fd_ = std::move(fd);
  flush_at_close_ = false;
  count_ = flushed_ = header_.record_count;
  current_ = 0;
  pending_.clear();
  written_ = false;
  Blank();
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

void Table::Blank() {
  record_.assign(header_.record_length, ' ');
  blank_.assign(header_.fields.size(), 1);
}

void Table::FieldPut(std::string_view field, std::string_view text) { FieldPut(field_index(field), text); }

void Table::DatePut(std::size_t field_index, std::string_view text) {
  FieldPut(field_index, dbase_date(text, platform::now().year).value_or(std::string(8, ' ')));
}

void Table::DatePut(std::string_view field, std::string_view text) { DatePut(field_index(field), text); }

void Table::Append() {
  if (!fd_.valid()) throw TableError("a record was appended to " + file_name_ + " before it was opened");
  // Flushing before rather than after keeps the new record in memory, where
  // the PutRec that usually follows finds it.
  if (pending_.size() + record_.size() > kFlushBytes) flush_pending(true);
  pending_ += record_;
  current_ = ++count_;
  written_ = true;
}

void Table::PutRec(std::uint32_t record_number) {
  if (!fd_.valid() || record_number == 0 || record_number > count_)
    throw TableError("record " + std::to_string(record_number) + " is not a record of " + file_name_);
  if (record_number > flushed_) {
    std::size_t at = std::size_t{record_number - flushed_ - 1} * header_.record_length;
    std::memcpy(pending_.data() + at, record_.data(), record_.size());
  } else {
    writer_.finish();
    std::uint64_t at = header_.header_length + std::uint64_t{record_number - 1} * header_.record_length;
    platform::pwrite_full(fd_.get(), record_.data(), record_.size(), static_cast<off_t>(at), file_name_);
  }
  current_ = record_number;
  written_ = true;
}

void Table::flush_pending(bool in_background) {
  if (pending_.empty()) return;
  const auto at = static_cast<off_t>(header_.header_length + std::uint64_t{flushed_} * header_.record_length);
  // No flush per block: only the table as a whole, at the close, is
  // something anyone acts on.
  if (in_background) {
    // The buffer of the block before comes back, to be filled again.
    const std::size_t size = pending_.size();
    pending_ = writer_.write(fd_.get(), std::move(pending_), size, at, file_name_);
  } else {
    writer_.finish();
    platform::pwrite_full(fd_.get(), pending_.data(), pending_.size(), at, file_name_);
  }
  pending_.clear();
  flushed_ = count_;
}

void Table::commit() {
  flush_pending(false);
  std::uint64_t end = header_.header_length + std::uint64_t{count_} * header_.record_length;
  platform::pwrite_full(fd_.get(), &kEndOfData, 1, static_cast<off_t>(end), file_name_);
  if (end + 1 < original_size_) platform::truncate_fd(fd_.get(), static_cast<off_t>(end + 1), file_name_);
  platform::DateTime today = platform::now();
  UpdateDate date{today.year, today.month, today.day};
  // The count goes last: until it is on disk the header describes the table
  // as it was opened.
  platform::pwrite_full(fd_.get(), encode_update(date, count_).data(), 7, 1, file_name_);
  // On disk before anyone acts on the records being there (the export
  // deletes its input next).
  platform::sync_fd(fd_.get(), file_name_);
  header_.record_count = count_;
  header_.last_update = date;
}

void Table::Close() {
  if (!fd_.valid()) return;
  {
    platform::UndoOnFailure undo([this] { roll_back(); });
    if (written_)
      commit();
    else if (flush_at_close_)
      platform::sync_fd(fd_.get(), file_name_);
    undo.dismiss();
  }
  pending_.clear();
  if (const int err = fd_.close(); err != 0) platform::throw_os_error(err, file_name_);
}

void Table::roll_back() noexcept {
  if (!fd_.valid()) return;
  writer_.abandon();
  // The undo works around the fault seam, as restore_bytes does: it must
  // work when every further step fails (a full disk). A kill during it is
  // the export journal's to mend.
  if (written_) {
    std::uint64_t old_end = original_size_ - original_tail_.size();
    (void)!::ftruncate(fd_.get(), static_cast<off_t>(original_size_));
    (void)platform::restore_bytes(fd_.get(), original_tail_, old_end);
    (void)platform::restore_bytes(fd_.get(), original_prefix_, 0);
  }
  fd_.reset();
  pending_.clear();
  count_ = flushed_ = header_.record_count;
  current_ = 0;
  written_ = false;
}

}  // namespace dbase
