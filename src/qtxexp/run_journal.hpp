#pragma once
// How a run survives being killed at any point without losing or doubling a
// transaction.
//
// A run first renames daily.txt aside, to daily.run in the QTX directory, so
// that the program writing daily.txt starts a new one for whatever it
// appends later; it reads daily.run only to its end as no writer holds it
// any more (see daily_aside.hpp). It then appends records to the day's
// table (made from the template, or one that already exists), sets the lines
// that are not transactions aside (set_aside.hpp), and deletes daily.run
// and trans.seq. A daily.run without a journal is a day renamed aside by a
// run that stored nothing of it: the next run exports it before daily.txt.
//
// The journal, qtxexp.jnl beside daily.txt, notes which of two states the
// run is in; it is replaced whole (written beside, flushed, renamed), so it
// is either there in full or not at all:
//
//   appending  written before the table is touched: the table's name, and
//              either "new" (the run makes the table) or its size, its first
//              32 bytes (version, date, record count) and the bytes after its
//              last record as they were. Until the table is complete and on
//              disk the way out is back: the table is cut to its old size and
//              its old header bytes and end mark are written again (or the
//              table the run made is removed); daily.run stays.
//   committed  written after the table's records, end mark and record count
//              are flushed to disk, with the number of lines to set aside,
//              the length of daily.bad before and daily.seq as the run
//              leaves it: the way out is forward, writing daily.seq,
//              setting those lines aside, removing daily.run and trans.seq.
//              daily.seq is advanced only here, so a run that does not get
//              this far uses up no table name.
//
// Both also note the length of the sales ledger as the run found it (see
// ledger_append.hpp): the run's lines go into it between the two, so the
// way back cuts the ledger to that length too.
//
// The journal goes only after daily.run and trans.seq are gone. Every run
// looks for a journal first (holding the run lock, so never for a live
// run's) and finishes or undoes what it describes; a kill during that is
// mended the same way by the run after. A journal is outside input: the
// table it names must be one a run makes under the settings, and no
// symbolic link, and the sizes it holds may be no larger than the files
// are, or nothing is done: it never has a file extended or written through
// a link.
//
// What reaches the disk when. A kill leaves every write in the kernel's
// cache, where the next run finds it; a power cut loses whatever was not
// flushed, in any order. So each flush below is one that a later step
// relies on, and nothing is flushed that a later flush takes with it. The
// flushes (F) and renames (R) of a clean run into a new table, in order:
//
//  step                      F/R  what                 why it cannot go
//  daily.txt to daily.run    R    QTX folder           (flushed by F2)
//  journal: appending        F1   journal's temporary  whole or absent after a power cut
//                            R    to qtxexp.jnl
//                            F2   QTX folder           the journal is on disk before any of the
//                                                      table can be: else a half-made table could
//                                                      outlive a power cut with nothing to undo it,
//                                                      and the next run would append to it
//  table from the template,  F3   the table            one flush for the whole table, copy and
//  the records appended                                records alike: on disk before "committed"
//                            F4   DBF folder           a new table's name, likewise
//  sales ledger lines        F5   sales.csv            before "committed": finishing does not
//                                                      write them again (a new ledger: its folder)
//  journal: committed        F6   journal's temporary  whole or absent
//                            R    to qtxexp.jnl
//                            F7   QTX folder           "committed" is on disk before daily.run is
//                                                      deleted: else a power cut could keep the
//                                                      deletion, undo the table and lose the day
//  finish: daily.seq         F8   its temporary        its bytes on disk before the journal that
//                            R    to daily.seq         can write them again goes
//  daily.bad (lines set aside: its own flush), daily.run and trans.seq deleted
//                            F9   QTX folder           daily.seq's name and the deletions are on
//                                                      disk before the journal goes: else daily.run
//                                                      could come back without it, stored twice
//  journal deleted           F10  QTX folder           before the lock goes: else a later run's
//                                                      daily.run could outlive a power cut beside
//                                                      this "committed" journal, which would
//                                                      finish again by deleting it
//
// The crash tests kill the run, fail it (a full disk) or hang it up at
// every one of these steps, and a flush that fails stops the run as any
// failed write does. A power cut they cannot make: a killed run's writes
// all stay in the cache, so leaving out any one flush here fails no test.
// The order above is the reason for each. An existing table needs no F4;
// its journal holds the bytes to put back, flushed by F1 and F2.
//
// F3 waits for little: the records go out in blocks of a megabyte, each
// written on a thread of its own while the next is made and then started
// on its way to the disk (sync_file_range, SYNC_FILE_RANGE_WRITE: a hint
// that waits for nothing and makes nothing durable, so no flush above).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ctlfiles/export_settings.hpp"
#include "qtxexp/table_name.hpp"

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
  // Committed: lines of daily.run to set aside, and daily.bad's length before.
  std::uint32_t set_aside = 0;
  std::uint64_t set_aside_from = 0;
  // Committed: daily.seq as the run leaves it. None in a journal of the
  // earlier format, whose run advanced daily.seq before it stored.
  std::optional<DaySequence> sequence;
  // The sales ledger's length before the run; nothing when the run keeps
  // no ledger or found none it could write.
  std::optional<std::uint64_t> ledger_size;
};

// The entry the lines of a journal file describe; nothing when they are not
// a journal of this program.
std::optional<JournalEntry> parse_run_journal(const std::vector<std::string>& lines);
std::vector<std::string> run_journal_lines(const JournalEntry& entry);

// The name daily.txt is renamed to while a run reads it.
std::string daily_aside_name(const std::string& xtrn_path);

class RunJournal {
 public:
  // `ledger`: the sales ledger the run appends to; empty: none.
  explicit RunJournal(ctlfiles::ExportSettings settings, std::string ledger = {});

  std::string file_name() const;

  // The entry left by a run that did not finish, if any. A file that is not
  // a journal is a run-time error (code 100, as DOS reports a bad file).
  std::optional<JournalEntry> read() const;

  // Before a run makes `table` from the template.
  void begin_new_table(const std::string& table);
  // Before a run appends to the open `table`, as it was opened.
  void begin_existing_table(const dbase::Table& table);
  // After the table is complete on disk, before daily.run goes: `set_aside`
  // lines of it are not transactions, and daily.seq is to hold `sequence`.
  void mark_committed(std::uint32_t set_aside, const DaySequence& sequence);

  // Writes daily.seq, sets lines aside, removes daily.run, and trans.seq
  // when present, then the journal: the end of a run whose records are
  // stored.
  void finish();
  // Puts the table back as the journal noted it, then deletes the journal:
  // the end of a run that stored nothing.
  void undo();

  // The ledger's length as the run began (see JournalEntry::ledger_size).
  std::optional<std::uint64_t> ledger_size_before() const {
    return entry_ ? entry_->ledger_size : std::nullopt;
  }

  // The run's records are all stored (mark_committed was done).
  bool committed() const { return entry_ && entry_->phase == JournalEntry::Phase::Committed; }

  // A run that stops on an error or a signal: undone when it stored nothing
  // yet; one whose records are stored keeps its journal, for the next run
  // to finish. Nothing when no journal was begun.
  void stop();

  // Finishes or undoes a run that was killed; says which on `out`. Nothing
  // when there is no journal. A journal that names a table a run cannot
  // make or a symbolic link, or that holds a size larger than its file, is
  // refused (ExportStopped, kExitJournalRefused) with nothing done.
  void recover(std::ostream& out);

 private:
  void write(JournalEntry entry);
  void remove();

  ctlfiles::ExportSettings settings_;
  std::string ledger_;
  std::optional<JournalEntry> entry_;
};

}  // namespace qtxexp
