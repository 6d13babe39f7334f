#pragma once
// The sales ledger: one line for each table an export run stored and each
// merchant ID in what that run stored, as CSV a spreadsheet opens:
//
//   table,run,merchant_id,transactions,total
//   CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,3,73.45
//
// table         the table's file name in the DBF folder
// run           when the run stored it (YYYY-MM-DD HH:MM:SS), or the day
//               alone (YYYY-MM-DD) for a line made from a table afterwards
// merchant_id   MER_ID of those transactions
// transactions  how many the run stored
// total         their CK_AMNT added up (amounts that are not numbers count 0)
//
// Nothing else: no field of a caller (name, address, account, licence or
// social security number) ever goes into it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/amount.hpp"

namespace ledger {

inline constexpr std::string_view kLedgerHeader = "table,run,merchant_id,transactions,total";

struct LedgerLine {
  std::string table;        // file name, no folder
  std::string run;          // "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD"
  std::string merchant_id;  // code page 437, as the table holds it
  std::uint64_t transactions = 0;
  Cents total = 0;

  // The day of the run, "YYYY-MM-DD".
  std::string_view day() const { return std::string_view(run).substr(0, 10); }
};

// A line that is not a ledger line, by its line number (from 1) and why.
struct DamagedLine {
  std::size_t line = 0;
  std::string reason;
};

struct LedgerText {
  std::vector<LedgerLine> lines;
  std::vector<DamagedLine> damaged;
};

// The CSV row of a line, ended by CR LF (texts in UTF-8).
std::string ledger_row(const LedgerLine& line);
// The header row and then the rows.
std::string ledger_text(const std::vector<LedgerLine>& lines);

// Reads a whole ledger. The header row is optional (a ledger begun by hand
// may lack it); every other row must be a ledger line.
LedgerText parse_ledger(std::string_view text);

// Whether a text is "YYYY-MM-DD" of a real day, or that and " HH:MM:SS".
bool is_run_time(std::string_view text);

// A name a table in the DBF folder can have: a plain file name of
// printable ASCII ending in ".dbf" in any case, 12 characters at most.
bool is_table_file_name(std::string_view name);

}  // namespace ledger
