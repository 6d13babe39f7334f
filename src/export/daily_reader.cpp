#include "export/daily_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"

namespace qtxexp {

namespace {
constexpr char kCtrlZ = 0x1A;
constexpr char kQuote = '"';
}  // namespace

DailyReader::DailyReader(std::string_view dos_name) : name_(dos_name) {
  // Opened without waiting, so that a FIFO without a writer is refused
  // instead of holding the run.
  fd_ = ::open(platform::host_path(dos_name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) platform::throw_os_error(errno, name_);
  struct stat st {};
  int err = ::fstat(fd_, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (err != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    if (err != 0) platform::throw_os_error(err, name_);
    throw platform::RuntimeError(EINVAL, name_, "Not a regular file");
  }
  buffer_.resize(kBufferSize);
}

DailyReader::~DailyReader() {
  if (fd_ >= 0) ::close(fd_);
}

void DailyReader::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) platform::throw_os_error(errno, name_);
}

bool DailyReader::refill(std::size_t n) {
  while (end_ - pos_ < n) {
    if (eof_ || fd_ < 0) return false;
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    std::size_t got = platform::read_full(fd_, buffer_.data() + end_, buffer_.size() - end_, name_);
    if (got == 0) eof_ = true;
    // Nothing after a Ctrl-Z belongs to the file.
    if (const void* z = std::memchr(buffer_.data() + end_, kCtrlZ, got)) {
      got = static_cast<std::size_t>(static_cast<const char*>(z) - (buffer_.data() + end_));
      eof_ = true;
    }
    end_ += got;
  }
  return true;
}

bool DailyReader::at_end() { return !ensure(1); }

void DailyReader::skip_line() {
  while (ensure(1)) {
    const char* from = buffer_.data() + pos_;
    if (const void* lf = std::memchr(from, '\n', end_ - pos_)) {
      pos_ += static_cast<std::size_t>(static_cast<const char*>(lf) - from) + 1;
      ++line_;
      return;
    }
    pos_ = end_;
  }
}

void DailyReader::skip_empty_lines() {
  for (;;) {
    if (!ensure(1)) return;
    if (buffer_[pos_] == '\n') {
      ++pos_;
      ++line_;
    } else if (buffer_[pos_] == '\r' && ensure(2) && buffer_[pos_ + 1] == '\n') {
      pos_ += 2;
      ++line_;
    } else {
      return;
    }
  }
}

std::string_view DailyReader::get_next_fld() {
  if (!ensure(1)) return {};
  if (buffer_[pos_] == '\n') ++line_;
  ++pos_;  // the opening quote, whatever character stands there
  value_.clear();
  bool copied = false;
  while (ensure(1)) {
    const char* from = buffer_.data() + pos_;
    const char* end = buffer_.data() + end_;
    const char* quote = static_cast<const char*>(std::memchr(from, kQuote, static_cast<std::size_t>(end - from)));
    if (quote == nullptr) quote = end;
    std::size_t length = static_cast<std::size_t>(quote - from);
    // A value missing its closing quote runs on over line ends.
    for (const char* p = from; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(quote - p))));
         ++p)
      ++line_;
    pos_ += length;
    if (quote == end) {
      // The value goes on past the buffer: keep what is here before the
      // buffer is refilled.
      if (value_.size() < platform::kMaxText)
        value_.append(from, std::min(length, platform::kMaxText - value_.size()));
      copied = true;
      continue;
    }
    ++pos_;
    std::string_view value;
    if (copied) {
      if (value_.size() < platform::kMaxText)
        value_.append(from, std::min(length, platform::kMaxText - value_.size()));
      value = value_;
    } else {
      value = std::string_view(from, std::min(length, platform::kMaxText));
    }
    // The separator. Looking past the buffer refills it, which would
    // overwrite a value seen in place, so such a value is kept first.
    if (pos_ == end_ && !copied) {
      value_.assign(value);
      value = value_;
    }
    if (ensure(1) && buffer_[pos_] != '\n') ++pos_;
    return value;
  }
  return value_;
}

}  // namespace qtxexp
