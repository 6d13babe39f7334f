#pragma once
// Reads daily.txt the way the transaction lines are written: one transaction
// a line, 29 quoted field values. The file ends at its physical end or at
// its first Ctrl-Z. Read through a large buffer: a day's file can be big.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "qtxexp/transaction_table.hpp"
#include "platform/unique_fd.hpp"

namespace qtxexp {

using LineFields = std::array<std::string_view, kLineFields>;

// Splits one line (without its line feed) into its 29 values. Each value is
// one opening character (dropped), the value up to the next double quote,
// then one separator character (dropped unless the line ends there); after
// the 29th, the rest of the line does not matter. A value keeps at most 255
// characters. False when the line ends before its 29th closing quote: such a
// line is not a transaction, and nothing of the next line is taken for it.
bool split_transaction(std::string_view line, LineFields& fields);

// A line holds nothing at all (an empty line carries no transaction; a
// trailing one would otherwise be taken for a broken one).
bool is_empty_line(std::string_view line);

struct DailyLine {
  std::size_t number = 0;     // from 1
  std::string_view text;      // without its line end
  std::string_view bytes;     // as in the file, with its line end when it has one
};

class DailyReader {
 public:
  // Bytes read from the file at a time.
  static constexpr std::size_t kBufferSize = 1 << 16;

  // Called with the file's descriptor when a read finds no more bytes;
  // returns once no other process can still add any (a writer that holds the
  // file open may append after the end was seen). The end is the end only
  // when a read after it finds nothing either.
  using EndCheck = std::function<void(int fd)>;

  // Opens the file; a run-time error when it cannot be opened or is not a
  // regular file (a FIFO would block the run, a device never end).
  explicit DailyReader(std::string_view dos_name, EndCheck end_check = {});

  // The next line, the first one included; false at the end of the file.
  // The views stay valid until the next call.
  bool next(DailyLine& line);

  // Closes the file; a run-time error when that fails.
  void close();

 private:
  // Reads more bytes after the unread ones; false at the end of the file.
  bool refill();

  platform::UniqueFd fd_;
  std::string name_;
  EndCheck end_check_;
  std::string buffer_;
  std::size_t pos_ = 0, end_ = 0;
  std::size_t line_ = 0;
  bool eof_ = false;  // nothing more will be read from the file
};

}  // namespace qtxexp
