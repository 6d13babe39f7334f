#pragma once
// Appends the transactions of daily.txt to the day's table.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>

#include "export/daily_reader.hpp"

namespace dbase {
class Table;
}

namespace qtxexp {

enum class TableOrigin {
  Existing,      // the table was there before the run: only appended to
  CopiedForRun,  // the run made it from the template: removed when nothing was stored
};

// What a run fits around the appending.
struct AppendHooks {
  // A line for every date that is not one (stored blank). Null: none.
  std::ostream* warnings = nullptr;
  // The table is open and nothing is written yet.
  std::function<void(const dbase::Table&)> opened;
  // The table is complete and on disk; daily.txt is still there, and this
  // much of it was read.
  std::function<void(const DailyRead&)> committed;
};

// Reads xtrn_path + "daily.txt" (its first line carries no transaction),
// appends one record a transaction to the table `fname` + ".DBF", closes
// the table (flushed to disk), writes "<n> records processed" to `out`, and
// deletes daily.txt, keeping lines appended to it meanwhile (see
// daily_consumed.hpp). Returns the number of records.
//
// Until the table is closed every failure, and a stop signal (see
// stop_signals.hpp), leaves the table as it was before (or removes it, when
// the run copied it) and daily.txt untouched; it is thrown as
// ExportStopped. A failure to remove daily.txt after the records are stored
// is a run-time error.
std::uint32_t process_to(std::string_view fname, std::string_view xtrn_path, std::ostream& out,
                         TableOrigin origin = TableOrigin::Existing, const AppendHooks& hooks = {});

}  // namespace qtxexp
