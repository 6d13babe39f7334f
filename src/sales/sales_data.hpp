#pragma once
// The sales a report counts: every ledger line, and the records of the
// tables at hand that no ledger line counts (each record once, whichever
// way it is known). And the ledger --rebuild makes from the tables.
#include <vector>

#include "ledger/ledger_line.hpp"
#include "sales/report.hpp"
#include "sales/table_scan.hpp"

namespace sales {

// What the ledger's lines count of each table.
LedgerCovers covers_of(const std::vector<ledger::LedgerLine>& lines);

std::vector<Sale> sales_of(const std::vector<ledger::LedgerLine>& lines, const std::vector<ScannedTable>& tables);

// The ledger made from the tables at hand: one line for each merchant ID
// of each table, all its records counted, dated by the earliest run the
// old ledger names for it, else by the table's day. Lines of tables that
// are no longer at hand (sent and removed by the upload) stay as they were,
// so the ledger keeps what it alone still knows. Ordered by run and table.
std::vector<ledger::LedgerLine> rebuilt_ledger(const std::vector<ledger::LedgerLine>& old,
                                               const std::vector<ScannedTable>& tables);

}  // namespace sales
