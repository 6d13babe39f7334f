/*
 * Turns a run's merchant tallies into ledger lines, each stamped with the table's bare file name
 * and the run's time, then appends them from the ledger length the journal noted. A missing length
 * or an append that throws platform::RuntimeError becomes a warning, and the run goes on.
 */
#include "qtxexp/ledger_append.hpp"

#include <cstdio>
#include <vector>

#include "ledger/ledger_file.hpp"
#include "platform/runtime_error.hpp"

namespace qtxexp {

namespace {

std::string file_name_of(const std::string& path) {
  // Cuts after the last backslash, slash or colon, so "C:\DBF\T0101.DBF" gives "T0101.DBF".
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string timestamp(const platform::DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

void warn(std::ostream& warnings, const LedgerRun& run, const std::string& why) {
  warnings << "qtxexp: Warning: the sales ledger " << run.ledger << " was not written (" << why
           << "); the table is stored. korvsales counts it from the table while it is there.\n";
}

}  // namespace

void add_run_to_ledger(const LedgerRun& run, std::ostream& warnings) {
  if (!run.size_before) {
    warn(warnings, run, "it is not a regular file");
    return;
  }
  try {
    std::vector<ledger::LedgerLine> lines;
    const std::string table = file_name_of(run.table);
    const std::string when = timestamp(run.run_time);
    for (const ledger::MerchantTally& m : run.merchants)
      lines.push_back({table, when, m.merchant_id, m.transactions, m.total});
    // A run that stored no records still leaves one line, with zero transactions and total.
    if (lines.empty()) lines.push_back({table, when, run.mer_id, 0, 0});
    ledger::append_to_ledger(run.ledger, *run.size_before, lines);
  } catch (const platform::RuntimeError& e) {
    warn(warnings, run, e.what());
  }
}

}  // namespace qtxexp
