#pragma once
// One run of QTXEXP in the current directory (the data root holding
// qtx.ctl): settings, the day's table name, the table from its template,
// the transactions, and the removal of daily.txt and trans.seq.
//
// Exit codes: qtxexp/exit_table.cpp. `wait` bounds the waits for another
// run and for the writer of daily.txt. Progress and the fixed messages of
// the settings and of a quiet day go to `out`; warnings and the reasons a
// run stops go to `err`.
//
// `root` is the data root the command line named (--root), already the
// current directory: a qtx.ctl missing there is a settings error, not a
// quiet day.
#include <optional>
#include <ostream>
#include <string>

#include "qtxexp/daily_aside.hpp"

namespace qtxexp {

int run_export(const WaitLimit& wait, std::ostream& out, std::ostream& err,
               const std::optional<std::string>& root = std::nullopt);

}  // namespace qtxexp
