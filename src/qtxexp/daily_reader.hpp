#pragma once
// Reads daily.txt the way the transaction lines are written: one transaction
// a line, 29 quoted field values. Read through a large buffer: a day's file
// can be big.
//
// Writers differ in how they end a line: CR LF, LF, CR and LF CR all end
// one, so that no line end is ever taken for part of a value (which would
// join two transactions, or shift every field of one).
//
// A Ctrl-Z ends a DOS file. Where it stands decides what it means:
//  - at the end of a line (or of the file), it ends the day after that line;
//  - at the start of a line, it ends the day before that line's text;
//  - between other bytes of a line, it is a broken line, not an end.
// Whatever follows the end of the day is not read as transactions, but it
// is not thrown away either: it is set aside (a DOS program that ends each
// batch with a Ctrl-Z leaves its later batches after one).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "qtxexp/transaction_table.hpp"
#include "platform/unique_fd.hpp"

namespace qtxexp {

using LineFields = std::array<std::string_view, kLineFields>;

// Splits one line (without its line end) into its 29 values. Each value is
// an opening double quote, the value up to the next double quote, the
// closing double quote and a comma; the 29th may end the line instead of its
// comma, and after that comma the rest of the line does not matter. A value
// keeps at most 255 characters. False when the line is not made so: a quote
// inside a value, a value without its closing quote, a short line. Such a
// line is not a transaction, and is never stored with its fields shifted.
bool split_transaction(std::string_view line, LineFields& fields);

struct DailyLine {
  std::size_t number = 0;      // from 1
  std::string_view text;       // without its line end and the Ctrl-Z end marks at either end
  std::string_view line_end;   // CR LF, LF, CR or LF CR; empty on a last line without one
  std::string_view bytes;      // every byte the line takes in the file, in order
  bool after_end = false;      // after a Ctrl-Z that ends the day
};

// What becomes of a line.
enum class LineKind {
  Skipped,           // the title line, an empty line, end marks: nothing to keep
  Transaction,       // stored
  NotTransaction,    // set aside: not 29 quoted fields
  CtrlZInside,       // set aside: a Ctrl-Z between its bytes
  TitleTransaction,  // set aside: a transaction where the title line belongs
  AfterEnd,          // set aside: after the end of the day
};

// The kind of `line`; for a transaction, its values are in `fields`. The
// first line is the title and carries no transaction, unless it is one
// itself: 29 quoted fields with a date in ENTRY_DATE or CK_DATE (a line of
// column names is a title). Depends on the line alone, so a run finished
// later sets aside exactly the lines the run left out.
LineKind classify_line(const DailyLine& line, LineFields& fields);

inline bool is_set_aside(LineKind kind) { return kind != LineKind::Skipped && kind != LineKind::Transaction; }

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
  // Every byte of the file is in exactly one line. The views stay valid
  // until the next call.
  bool next(DailyLine& line);

  // Closes the file; a run-time error when that fails.
  void close();

 private:
  // Reads more bytes after the unread ones; false at the end of the file.
  bool refill();
  // Hands out the bytes from pos_ to `line_end_to` as one line whose text
  // ends at `text_to`.
  void take_line(std::size_t text_to, std::size_t line_end_to, DailyLine& line);

  platform::UniqueFd fd_;
  std::string name_;
  EndCheck end_check_;
  std::string buffer_;
  std::size_t pos_ = 0, end_ = 0;
  std::size_t line_ = 0;
  bool eof_ = false;        // nothing more will be read from the file
  bool after_end_ = false;  // a Ctrl-Z ended the day
};

}  // namespace qtxexp
