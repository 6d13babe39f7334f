#pragma once
// The korvsales program (its options: command_line.hpp): the sales report
// of a data root, from its sales ledger and the transaction tables still in
// its DBF folder.
//
// Exit status: 0 the report, nothing found; 1 the report, with findings
// (a transaction ID in two places, an amount that is not a number, an entry
// date that is not the table's day, a damaged ledger line, a table that
// cannot be read); 2 a usage error; 3 no report (a data root, qtx.ctl or a
// folder that cannot be used, a ledger that cannot be rebuilt, a page that
// cannot be written).
namespace sales {

inline constexpr int kExitFindings = 1;
inline constexpr int kExitNoReport = 3;

int run_korvsales(int argc, char** argv);

}  // namespace sales
