#pragma once
// Appends the transactions of the day's file to the day's table.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/table_tally.hpp"
#include "qtxexp/daily_reader.hpp"

namespace dbase {
class Table;
}

namespace qtxexp {

enum class TableOrigin {
  Existing,      // the table was there before the run: only appended to
  CopiedForRun,  // the run made it from the template: removed when nothing was stored
};

// What a run fits around the appending.
struct Processed;

struct AppendHooks {
  // A line for every date that is not one (stored blank) and every line
  // set aside (not stored), naming the file read. Null: none.
  std::ostream* warnings = nullptr;
  // The table is open and nothing is written yet.
  std::function<void(const dbase::Table&)> opened;
  // The file's end is taken for the end of the day (see DailyReader).
  DailyReader::EndCheck end_check;
  // The table is complete and on disk; the day's file is still there, and
  // `done.set_aside` of its lines are to be set aside.
  std::function<void(const Processed& done)> committed;
};

struct Processed {
  std::uint32_t records = 0;
  std::uint32_t set_aside = 0;     // lines to set aside, of every kind
  std::uint32_t after_end = 0;     // of them, lines after the end of the day (Ctrl-Z)
  bool title_set_aside = false;    // of them, the first line: a transaction
  // The records stored, by merchant ID, as they stand in the table: what
  // the sales ledger says of the run, without reading the table back.
  std::vector<ledger::MerchantTally> merchants;
};

// Reads `daily` (its first line carries no transaction), appends one record
// a transaction line to the table `fname` + ".DBF", closes the table
// (flushed to disk) and writes "<n> records processed" to `out`. A line to
// set aside (see classify_line) is not stored: it is counted, with a warning
// naming its line number. The caller sets those lines aside and removes the
// file.
//
// Until the table is closed every failure, and a stop signal (see
// stop_signals.hpp), leaves the table as it was before (or removes it, when
// the run copied it); it is thrown as ExportStopped.
Processed process_to(std::string_view fname, const std::string& daily, std::ostream& out,
                     TableOrigin origin = TableOrigin::Existing, const AppendHooks& hooks = {});

}  // namespace qtxexp
