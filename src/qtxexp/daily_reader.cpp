#include "qtxexp/daily_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"

namespace qtxexp {

namespace {
constexpr char kCtrlZ = 0x1A;
constexpr char kQuote = '"';
}  // namespace

bool split_transaction(std::string_view line, LineFields& fields) {
  std::size_t pos = 0;
  for (std::string_view& value : fields) {
    if (pos >= line.size()) return false;
    ++pos;  // the opening quote, whatever character stands there
    const std::size_t quote = line.find(kQuote, pos);
    if (quote == std::string_view::npos) return false;
    value = line.substr(pos, std::min(quote - pos, platform::kMaxText));
    pos = quote + 1;
    if (pos < line.size()) ++pos;  // the separator
  }
  return true;
}

bool is_empty_line(std::string_view line) { return line.empty() || line == "\r"; }

DailyReader::DailyReader(std::string_view dos_name, EndCheck end_check)
    : name_(dos_name), end_check_(std::move(end_check)) {
  // Opened without waiting, so that a FIFO without a writer is refused
  // instead of holding the run.
  // Never through a link: the QTX folder may be shared with the account
  // that writes the day's file.
  fd_ = platform::open_regular_no_link(platform::host_path(dos_name), O_RDONLY, name_);
  buffer_.resize(kBufferSize);
}

void DailyReader::close() {
  if (const int err = fd_.close(); err != 0) platform::throw_os_error(err, name_);
}

bool DailyReader::refill() {
  if (eof_ || !fd_.valid()) return false;
  std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
  end_ -= pos_;
  pos_ = 0;
  // A line longer than the buffer: the buffer grows to hold it whole.
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  std::size_t got = platform::read_full(fd_.get(), buffer_.data() + end_, buffer_.size() - end_, name_);
  if (got == 0 && end_check_) {
    end_check_(fd_.get());
    got = platform::read_full(fd_.get(), buffer_.data() + end_, buffer_.size() - end_, name_);
  }
  if (got == 0) {
    eof_ = true;
    return false;
  }
  // Nothing after a Ctrl-Z belongs to the file.
  if (const void* z = std::memchr(buffer_.data() + end_, kCtrlZ, got)) {
    got = static_cast<std::size_t>(static_cast<const char*>(z) - (buffer_.data() + end_));
    eof_ = true;
  }
  end_ += got;
  return got > 0;
}

bool DailyReader::next(DailyLine& line) {
  std::size_t searched = pos_;
  for (;;) {
    const char* from = buffer_.data() + searched;
    if (const void* lf = std::memchr(from, '\n', end_ - searched)) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data());
      line.number = ++line_;
      line.bytes = std::string_view(buffer_.data() + pos_, at + 1 - pos_);
      line.text = line.bytes.substr(0, line.bytes.size() - 1);
      pos_ = at + 1;
      return true;
    }
    const std::size_t seen = end_ - pos_;
    if (!refill()) {
      if (end_ == pos_) return false;
      // The last line, without a line end.
      line.number = ++line_;
      line.bytes = line.text = std::string_view(buffer_.data() + pos_, end_ - pos_);
      pos_ = end_;
      return true;
    }
    searched = pos_ + seen;
  }
}

}  // namespace qtxexp
