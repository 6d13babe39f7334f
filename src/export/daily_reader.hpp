#pragma once
// Reads daily.txt the way the transaction lines are written: quoted field
// values, one transaction a line. The file ends at its physical end or at
// its first Ctrl-Z. Read through a large buffer: a day's file can be big.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/stream_hash.hpp"

namespace qtxexp {

// What a run read of daily.txt, by which the file is known again later.
struct DailyRead {
  std::uint64_t size = 0;    // the file's length when its end was reached
  std::uint64_t hashed = 0;  // how many of its first bytes `hash` covers
  std::uint64_t hash = 0;    // platform::StreamHash of them
};

class DailyReader {
 public:
  // Bytes read from the file at a time.
  static constexpr std::size_t kBufferSize = 1 << 16;

  // Opens the file; a run-time error when it cannot be opened or is not a
  // regular file (a FIFO would block the run, a device never end).
  explicit DailyReader(std::string_view dos_name);
  DailyReader(const DailyReader&) = delete;
  DailyReader& operator=(const DailyReader&) = delete;
  ~DailyReader();

  bool at_end();

  // Skips the rest of the current line, its line end included.
  void skip_line();

  // Skips lines that hold nothing at all (an empty line carries no
  // transaction; a trailing one would otherwise become a record of junk).
  void skip_empty_lines();

  // The next field value: one opening character is dropped, the value runs
  // to the next double quote (line ends included), then one separator
  // character is dropped unless it is the line feed that ends the line. A
  // value keeps at most 255 characters; the rest up to the quote is dropped.
  // The view stays valid until the next call; most values are seen in the
  // read buffer itself, without a copy.
  std::string_view get_next_fld();

  // The number (from 1) of the line the next byte belongs to.
  std::size_t line_number() const { return line_; }

  // What was read, once at_end() is true.
  DailyRead read() const;
  // The open file (-1 after close()).
  int fd() const { return fd_; }

  // Closes the file; a run-time error when that fails.
  void close();

 private:
  // Makes at least `n` unread bytes available unless the file ends first.
  bool ensure(std::size_t n) { return end_ - pos_ >= n || refill(n); }
  bool refill(std::size_t n);
  const char* find_quote(const char* from, const char* end);

  int fd_ = -1;
  std::string name_;
  std::string buffer_;
  std::string value_;  // a value that does not lie whole in the buffer
  std::size_t pos_ = 0, end_ = 0;
  std::size_t line_ = 1;
  bool eof_ = false;  // nothing more will be read from the file
  platform::StreamHash hash_;  // of every byte read from the file
  std::uint64_t size_at_end_ = 0;
};

}  // namespace qtxexp
