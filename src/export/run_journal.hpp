#pragma once
// How a run survives being killed at any point without losing or doubling a
// transaction.
//
// A run changes three things: it appends records to the day's table (made
// from the template, or one that already exists), it deletes daily.txt and
// it deletes trans.seq. The journal, qtxexp.jnl beside daily.txt, notes
// which of two states the run is in; it is replaced whole (written beside,
// flushed, renamed), so it is either there in full or not at all:
//
//   appending  written before the table is touched: the table's name, and
//              either "new" (the run makes the table) or its size, its first
//              32 bytes (version, date, record count) and the bytes after its
//              last record as they were. Until the table is complete and on
//              disk, daily.txt is still there, so the way out is back: the
//              table is cut to its old size and its old header bytes and end
//              mark are written again (or the table the run made is removed),
//              and the next run exports daily.txt afresh.
//   committed  written after the table's records, end mark and record count
//              are flushed to disk, with what the run read of daily.txt
//              (its length and a hash of its bytes): the way out is forward,
//              removing the stored part of daily.txt (see daily_consumed.hpp)
//              and trans.seq.
//
// The journal goes only after daily.txt and trans.seq are gone. Every run
// looks for a journal first (holding the run lock, so never for a live
// run's) and finishes or undoes what it describes; a kill during that is
// mended the same way by the run after.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "export/daily_reader.hpp"

namespace dbase {
class Table;
}

namespace qtxexp {

struct JournalEntry {
  enum class Phase { Appending, Committed };
  Phase phase = Phase::Appending;
  std::string table;  // DOS name, with its extension
  bool made_for_run = false;
  // The table as it was (when not made for the run).
  std::uint64_t size = 0;
  std::string prefix, tail;
  // Committed: what the run read of daily.txt.
  std::optional<DailyRead> daily;
};

class RunJournal {
 public:
  explicit RunJournal(std::string xtrn_path);

  std::string file_name() const;

  // The entry left by a run that did not finish, if any.
  std::optional<JournalEntry> read() const;

  // Before a run makes `table` from the template.
  void begin_new_table(const std::string& table);
  // Before a run appends to the open `table`, as it was opened.
  void begin_existing_table(const dbase::Table& table);
  // After the table is complete on disk, before daily.txt goes.
  void mark_committed(const DailyRead& daily);

  // Removes what the run stored of daily.txt, and trans.seq when present,
  // then the journal: the end of a run whose records are stored.
  void finish();
  // Puts the table back as the journal noted it, then deletes the journal:
  // the end of a run that stored nothing.
  void undo();

  // The run's records are all stored (mark_committed was done).
  bool committed() const { return entry_ && entry_->phase == JournalEntry::Phase::Committed; }

  // A run that stops on an error or a signal: undone when it stored nothing
  // yet; one whose records are stored keeps its journal, for the next run
  // to finish. Nothing when no journal was begun.
  void stop();

  // Finishes or undoes a run that was killed; says which on `out`. Nothing
  // when there is no journal.
  void recover(std::ostream& out);

 private:
  void write(const JournalEntry& entry);
  void remove();

  std::string xtrn_path_;
  std::optional<JournalEntry> entry_;
};

}  // namespace qtxexp
