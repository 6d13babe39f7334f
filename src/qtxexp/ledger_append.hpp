#pragma once
// The export's part in the sales ledger (ledger/ledger_file.hpp): once a
// run's records are complete on disk, and before the run journal marks them
// committed, one line for each merchant ID among them (one line with the
// run's own merchant ID when there were none). The journal noted the
// ledger's length before, so a run that is undone cuts its lines off again
// and a run killed at any step leaves them once or not at all.
//
// The ledger is the sysop's summary, not the transactions: one that cannot
// take the lines (missing folder rights, a link at its name, a full disk)
// is a warning, and the table is stored all the same.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ledger/table_tally.hpp"
#include "platform/clock.hpp"

namespace qtxexp {

struct LedgerRun {
  std::string ledger;   // the ledger's name (DOS style)
  // Its length when the run began, as the journal noted it; nothing when it
  // could not be noted (then nothing is appended, as nothing could be undone).
  std::optional<std::uint64_t> size_before;
  std::string table;    // the table's name, with its folder and extension
  // The records the run stored, by merchant ID (as process_to counted them).
  std::vector<ledger::MerchantTally> merchants;
  std::string mer_id;   // the run's merchant ID (qtx.ctl)
  platform::DateTime run_time;
};

void add_run_to_ledger(const LedgerRun& run, std::ostream& warnings);

}  // namespace qtxexp
