/*
 * Lists each exit status with what it means, for --help to print. The entries are pairs of text,
 * so that "128+N" and "other" can stand beside the numbers. The numbered stops match the constants
 * in export_stopped.hpp (1, 2, 11, 13, 65, 77, 78). The rest are operating-system error codes that
 * a run-time error exits with, so their text describes the file failures behind them.
 */
#include "qtxexp/exit_table.hpp"

namespace qtxexp {

// The table is built once, on the first call, and every caller gets a reference to that same
// vector; function-local static initialisation makes that first call safe across threads.
const std::vector<platform::ExitStatus>& exit_table() {
  // Kept in ascending order of status, with the two non-numeric rows last, as --help shows them.
  static const std::vector<platform::ExitStatus> table = {
      {"0", "done"},
      {"1", "a quiet day: no daily.txt (\"No records to process\"); also qtx.ctl invalid (\"Error in QTX.CTL "
            "file\"), qtx.ctl missing without --root (\"Error! QTX.CTL file not found!\"), or no table name left "
            "for the day; these three lines go to standard output"},
      {"2", "the table cannot be made or is not a usable dBase III table; a usage error (also a KORV_LOCK_WAIT "
            "that is no number of seconds)"},
      {"11", "another run holds the QTX directory, or the program writing daily.txt still holds it open for "
             "writing, after KORV_LOCK_WAIT seconds (60 by default); nothing stored"},
      {"13", "the run cannot tell whether a program still writes daily.txt: the file belongs to another "
             "account and the run lacks CAP_LEASE, or its file system gives no leases; nothing stored, daily.txt "
             "where it was; run the export as the account that owns daily.txt (see Two accounts)"},
      {"22", "daily.txt, trans.seq, daily.seq, daily.bad or the template is not a regular file (a FIFO), or a "
             "symbolic link stands at a name the run reads or writes in the QTX or DBF directory (qtxexp.lck, "
             "qtxexp.jnl, daily.seq, daily.bad, daily.run, the day's table): never followed; nothing stored"},
      {"27", "a file-size limit (ulimit -f); nothing stored"},
      {"28", "the disk is full; nothing stored"},
      {"65", "stored, but lines were set aside in daily.bad: lines that are not well-formed transactions, "
             "a first line that is a transaction, or lines after a Ctrl-Z that ends the day early"},
      {"77", "the run journal qtxexp.jnl names a file a run cannot make or a symbolic link, or holds a size "
             "larger than its file; nothing done"},
      {"78", "a settings error: the data root, its qtx.ctl (with --root), the QTX directory (line 2 of "
             "qtx.ctl) or the DBF directory (line 4) is not there; nothing done"},
      {"100", "the run journal is damaged or of an earlier format"},
      {"106", "the first line of daily.seq is not a number"},
      {"128+N", "stopped by signal N (SIGHUP, SIGINT, SIGTERM) before its records were stored"},
      {"other", "another input/output failure: the operating system's error code"},
  };
  // Callers must not outlive the program's statics with this reference. It stays valid until exit.
  return table;
}

}  // namespace qtxexp
