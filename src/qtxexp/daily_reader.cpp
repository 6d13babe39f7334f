#include "qtxexp/daily_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dbase/field_values.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"

namespace qtxexp {

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr char kQuote = '"';
constexpr char kSeparator = ',';
constexpr char kCR = '\r';
constexpr char kLF = '\n';

// The positions of the two dates in a line.
constexpr std::size_t kEntryDate = 4;
constexpr std::size_t kCheckDate = 17;
// Any year will do to tell a date from a name: the run's own would make the
// answer depend on the day the line is looked at.
constexpr int kAnyRunYear = 2000;

bool is_line_end(char c) { return c == kCR || c == kLF; }

// The first CR or LF in [from, to), or `to`. Searched a stretch at a time
// with memchr, each byte once or twice: a file whose lines end in LF alone
// must not have every line search the whole buffer for a CR.
const char* find_line_end(const char* from, const char* to) {
  constexpr std::size_t kStretch = 1024;
  while (from < to) {
    const char* until = to - from > static_cast<std::ptrdiff_t>(kStretch) ? from + kStretch : to;
    const auto* lf = static_cast<const char*>(std::memchr(from, kLF, static_cast<std::size_t>(until - from)));
    if (lf != nullptr) until = lf;
    const auto* cr = static_cast<const char*>(std::memchr(from, kCR, static_cast<std::size_t>(until - from)));
    if (cr != nullptr) return cr;
    if (lf != nullptr) return lf;
    from = until;
  }
  return to;
}

// Bit i set where block[i] is a double quote, for the `n` (at most 64)
// bytes of `block`. SSE2 where there is one (every x86-64); elsewhere a
// plain loop that the compiler vectorises as it can.
std::uint64_t quote_mask(const char* block, std::size_t n) {
  std::uint64_t mask = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i quotes = _mm_set1_epi8(kQuote);
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quotes)));
    mask |= std::uint64_t{bits} << i;
  }
#endif
  for (; i < n; ++i) mask |= std::uint64_t{block[i] == kQuote} << i;
  return mask;
}

// Hands out the positions of the double quotes of a line in order, found
// 64 bytes at a time: one pass over the line for all 58 quotes of a
// transaction costs less than a search from each value's start.
class QuoteScanner {
 public:
  explicit QuoteScanner(std::string_view text) : text_(text) {}

  // The next quote's position; npos after the last.
  std::size_t next() {
    while (quotes_ == 0) {
      if (at_ >= text_.size()) return std::string_view::npos;
      base_ = at_;
      const std::size_t n = std::min<std::size_t>(64, text_.size() - at_);
      quotes_ = quote_mask(text_.data() + at_, n);
      at_ += n;
    }
    const auto bit = static_cast<std::size_t>(std::countr_zero(quotes_));
    quotes_ &= quotes_ - 1;
    return base_ + bit;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0, base_ = 0;
  std::uint64_t quotes_ = 0;
};

bool holds_date(std::string_view value) {
  std::optional<std::string> date = dbase::dbase_date(value, kAnyRunYear);
  return date && date->front() != ' ';
}

}  // namespace

bool split_transaction(std::string_view line, LineFields& fields) {
  QuoteScanner quotes(line);
  std::size_t pos = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (pos >= line.size() || line[pos] != kQuote) return false;
    // The quote at pos: every quote before it closed a value, and the byte
    // after that one was a separator.
    quotes.next();
    ++pos;
    const std::size_t quote = quotes.next();
    if (quote == std::string_view::npos) return false;
    fields[i] = line.substr(pos, std::min(quote - pos, platform::kMaxText));
    pos = quote + 1;
    const bool last = i + 1 == fields.size();
    if (pos < line.size() ? line[pos] != kSeparator : !last) return false;
    ++pos;
  }
  return true;
}

LineKind classify_line(const DailyLine& line, LineFields& fields) {
  if (line.text.empty()) return LineKind::Skipped;
  if (line.after_end) return LineKind::AfterEnd;
  const bool ctrl_z = line.text.find(kCtrlZ) != std::string_view::npos;
  const bool whole = !ctrl_z && split_transaction(line.text, fields);
  if (line.number == 1)
    return whole && (holds_date(fields[kEntryDate]) || holds_date(fields[kCheckDate])) ? LineKind::TitleTransaction
                                                                                       : LineKind::Skipped;
  if (ctrl_z) return LineKind::CtrlZInside;
  return whole ? LineKind::Transaction : LineKind::NotTransaction;
}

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
  if (eof_ || !fd_.valid()) {
    eof_ = true;
    return false;
  }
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
  end_ += got;
  return true;
}

void DailyReader::take_line(std::size_t text_to, std::size_t line_end_to, DailyLine& line) {
  const char* start = buffer_.data() + pos_;
  std::string_view text(start, text_to - pos_);
  line.number = ++line_;
  line.bytes = std::string_view(start, line_end_to - pos_);
  line.line_end = line.bytes.substr(text.size());
  // Ctrl-Zs at the start of a line end the day before its text; at its end,
  // after it.
  const std::size_t lead = std::min(text.find_first_not_of(kCtrlZ), text.size());
  text.remove_prefix(lead);
  const std::size_t trail = text.size() - (text.find_last_not_of(kCtrlZ) + 1);
  text.remove_suffix(trail);
  if (lead > 0) after_end_ = true;
  line.after_end = after_end_;
  line.text = text;
  if (trail > 0) after_end_ = true;
  pos_ = line_end_to;
}

bool DailyReader::next(DailyLine& line) {
  std::size_t searched = pos_;
  for (;;) {
    const char* data = buffer_.data();
    const auto at = static_cast<std::size_t>(find_line_end(data + searched, data + end_) - data);
    // A line end of two bytes may be cut by the read: the byte after the
    // first one decides.
    if (at < end_ && (at + 1 < end_ || eof_)) {
      std::size_t to = at + 1;
      if (to < end_ && is_line_end(data[to]) && data[to] != data[at]) ++to;
      take_line(at, to, line);
      return true;
    }
    if (at == end_ && eof_) {
      if (end_ == pos_) return false;
      take_line(end_, end_, line);  // the last line, without a line end
      return true;
    }
    const std::size_t seen = at - pos_;  // bytes known to hold no line end
    refill();
    searched = pos_ + seen;
  }
}

}  // namespace qtxexp
