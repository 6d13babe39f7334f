#include "export/daily_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"

namespace qtxexp {

namespace {
constexpr char kCtrlZ = 0x1A;
constexpr char kQuote = '"';
}  // namespace

// The next double quote in [from, end), or end; the line ends passed on the
// way are counted (a value missing its closing quote runs on over them).
// Values are short and many, too many for two library scans each to pay:
// sixteen bytes are looked at a step for both.
const char* DailyReader::find_quote(const char* from, const char* end) {
  const char* p = from;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8(kQuote);
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    auto quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, quote)));
    auto line_ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
    // Line ends inside values are rare: counted only when there are any.
    if (quotes != 0) {
      unsigned before = (quotes & -quotes) - 1;  // the bits below the first quote
      if ((line_ends & before) != 0) line_ += static_cast<std::size_t>(__builtin_popcount(line_ends & before));
      return p + __builtin_ctz(quotes);
    }
    if (line_ends != 0) line_ += static_cast<std::size_t>(__builtin_popcount(line_ends));
    p += 16;
  }
#endif
  for (; p != end && *p != kQuote; ++p)
    if (*p == '\n') ++line_;
  return p;
}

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
    hash_.add(std::string_view(buffer_.data() + end_, got));
    if (got == 0) {
      eof_ = true;
      size_at_end_ = hash_.length();
    }
    // Nothing after a Ctrl-Z belongs to the file: the file counts as read
    // to its end as it is now.
    if (const void* z = std::memchr(buffer_.data() + end_, kCtrlZ, got)) {
      got = static_cast<std::size_t>(static_cast<const char*>(z) - (buffer_.data() + end_));
      eof_ = true;
      struct stat st {};
      if (::fstat(fd_, &st) != 0) platform::throw_os_error(errno, name_);
      size_at_end_ = std::max<std::uint64_t>(hash_.length(), static_cast<std::uint64_t>(st.st_size));
    }
    end_ += got;
  }
  return true;
}

bool DailyReader::at_end() { return !ensure(1); }

DailyRead DailyReader::read() const { return DailyRead{size_at_end_, hash_.length(), hash_.value()}; }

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
    const char* quote = find_quote(from, end);
    std::size_t length = static_cast<std::size_t>(quote - from);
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
