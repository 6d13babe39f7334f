#pragma once
// Reads the transaction tables still in the DBF folder (the upload may not
// have sent them yet, or may keep them): what each holds by merchant, which
// of its records the ledger does not count yet (a table exported before the
// ledger existed), and the findings on every record.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ledger/table_tally.hpp"
#include "sales/calendar.hpp"
#include "sales/findings.hpp"

namespace sales {

// What the ledger says of one table: the transactions its lines count and
// the earliest run among them.
struct LedgerCover {
  std::uint64_t transactions = 0;
  std::string first_run;
};
// By table name in upper case.
using LedgerCovers = std::map<std::string, LedgerCover>;

struct ScannedTable {
  std::string name;  // the file name in the DBF folder
  Day day;           // the day of its run
  std::vector<ledger::MerchantTally> all;          // every record
  std::vector<ledger::MerchantTally> not_in_ledger;  // the first records, that the ledger does not count
};

// Every table qtxexp could have made in the DBF folder `dbf_dir` (a DOS
// path ending in its separator), in name order. A table that cannot be read,
// or holds no MER_ID or CK_AMNT, is a finding and left out.
std::vector<ScannedTable> scan_tables(const std::string& dbf_dir, const LedgerCovers& covers, Findings& findings);

}  // namespace sales
