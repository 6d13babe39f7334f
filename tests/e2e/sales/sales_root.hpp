#pragma once
// A data root for korvsales: qtx.ctl naming QTX\ and DBFILES\, a vendor
// file of three vendors (BK001, GM002, and SW003 for two), the tables and
// the ledger a test gives, and the program run on it.
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"

namespace salestest {

struct Record {
  std::string merchant, trans_id, entry_date /* YYYYMMDD as stored */, amount;
};

struct TableFile {
  std::string name;            // CP1XXXXX.dbf
  platform::DateTime closed;   // the header's date of last update
  std::vector<Record> records;
};

void make_root(const testsupport::TempDir& root);
// Writes a transaction table into DBFILES, as an export run leaves it.
void write_table(const testsupport::TempDir& root, const TableFile& table);

// korvsales --root <root> with `args`; the environment without KORAVEN
// and with `env` applied.
testsupport::ProcessResult korvsales(const testsupport::TempDir& root, const std::vector<std::string>& args,
                                     const std::vector<testsupport::EnvChange>& env = {});

}  // namespace salestest
