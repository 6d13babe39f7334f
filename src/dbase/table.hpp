#pragma once
// A dBase III table: bind it by name, open it, append and fill records,
// close it with its header brought up to date.
//
// Appended records are gathered in memory and written in large blocks (on
// a thread of their own while the next block is made); the header's record
// count changes only when the table is closed, after the records and the
// end mark are on disk. Until then the file on disk is the table as it was
// opened plus records its header does not count yet, so a failure at any
// point can put the file back exactly as it was (roll_back; the destructor
// does it for a table left open by an exception).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbase/dbf_format.hpp"
#include "dbase/field_values.hpp"
#include "platform/background_writer.hpp"
#include "platform/unique_fd.hpp"

namespace dbase {

class Table {
 public:
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  ~Table();

  // Binds the table to `name` + ".DBF" (found without regard to case) and
  // reads and checks its header and field list. A missing or unreadable
  // file, or a symbolic link in its place, is a run-time error; a file that
  // is not a sound dBase III table is a TableError.
  void Init(std::string_view name);
  // Opens the bound table for reading and writing with a blank record buffer.
  void Open();

  // Writes the record buffer as a new last record; it becomes current.
  void Append();
  // Fills the record buffer with blanks.
  void Blank();
  // Stores a text into a field of the record buffer: left-aligned, filled
  // with blanks, cut at the field's width, whatever the field's type.
  void FieldPut(std::string_view field, std::string_view text);
  // By index (see field_index): the form for storing many records.
  void FieldPut(std::size_t field_index, std::string_view text) {
    const Field& f = header_.fields.at(field_index);
    char* at = field_at(f);
    // A field still blank from Blank() needs only the value's bytes.
    if (blank_[field_index] != 0) {
      blank_[field_index] = 0;
      put_text_on_blanks(at, f.width, text);
    } else {
      put_text(at, f.width, text);
    }
  }
  // Stores an MM?DD?YY date as YYYYMMDD (see dbase_date; the window is that
  // of today's year). A text that is not a date is stored as blanks.
  void DatePut(std::string_view field, std::string_view text);
  void DatePut(std::size_t field_index, std::string_view text);
  // Writes the record buffer over record `record_number` (1-based).
  void PutRec(std::uint32_t record_number);
  // Commits: when records were written, the end mark after the last record,
  // then the header's date of last update (today) and record count, and the
  // file is flushed to disk before Close returns (one flush for the whole
  // table, whatever its size). Closes.
  void Close();
  // The file holds bytes that are not on disk yet (it was just made from
  // the template): Close flushes it even when no record was written, so
  // that the one flush at the close covers the copy too.
  void flush_at_close() { flush_at_close_ = true; }

  // Puts the file back as it was when it was opened and closes it. Records
  // that existed before and were overwritten by PutRec are not restored.
  // Best effort: never throws.
  void roll_back() noexcept;

  std::uint32_t RecNo() const { return current_; }
  std::uint32_t RecCount() const { return count_; }
  bool is_open() const { return fd_.valid(); }

  // The index of a field, matched without regard to case and to blanks at
  // its ends; nullopt when the table lacks it.
  std::optional<std::size_t> find_field(std::string_view field) const;
  // The same, a TableError ("<field> not a field of <file>") when missing.
  std::size_t field_index(std::string_view field) const;

  // The file as it was when it was opened: its size, its first 32 bytes and
  // the bytes after its last record (the end mark). With these a journal
  // can put the file back after a kill (see export/run_journal.hpp).
  std::uint64_t original_size() const { return original_size_; }
  const std::string& original_prefix() const { return original_prefix_; }
  const std::string& original_tail() const { return original_tail_; }

  const Header& header() const { return header_; }
  const std::string& file_name() const { return file_name_; }
  const std::string& record() const { return record_; }

 private:
  Header read_header(int fd) const;
  // Writes the pending records: in the background while more are appended,
  // or at once (after any block in flight) when the table is committed.
  void flush_pending(bool in_background);
  void commit();
  char* field_at(const Field& f) {
    if (!fd_.valid()) not_open();
    return record_.data() + f.offset;
  }
  [[noreturn]] void not_open() const;

  std::string file_name_;
  Header header_;
  platform::UniqueFd fd_;
  std::string record_;
  // Per field: nonzero while it holds the blanks Blank() put there.
  std::vector<char> blank_;

  std::uint32_t count_ = 0;    // records of the table, written or pending
  std::uint32_t flushed_ = 0;  // records that are on disk
  std::uint32_t current_ = 0;
  std::string pending_;        // records flushed_ + 1 .. count_
  platform::BackgroundWriter writer_;  // the blocks before pending_
  bool written_ = false;
  bool flush_at_close_ = false;

  // The file as it was opened, for roll_back.
  std::string original_prefix_;
  std::string original_tail_;
  std::uint64_t original_size_ = 0;
};

}  // namespace dbase
