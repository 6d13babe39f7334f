#pragma once
// One run of QTXEXP in the current directory (the data root holding
// qtx.ctl): settings, the day's table name, the table from its template,
// the transactions, and the removal of daily.txt and trans.seq.
//
// Exit codes: 0 done; 1 qtx.ctl missing or invalid, no daily.txt, or no
// table name left for today; 2 the table cannot be made or is not a usable
// dBase III table; 13 the run cannot tell whether daily.txt is still being
// written; an operating-system error code for an input/output failure (a
// full disk gives 28). Progress goes to `out`; the reasons a run stops
// before storing anything go to `err`. `wait` bounds the waits for another
// run and for the writer of daily.txt.
#include <ostream>

#include "qtxexp/daily_aside.hpp"

namespace qtxexp {

int run_export(const WaitLimit& wait, std::ostream& out, std::ostream& err);

}  // namespace qtxexp
