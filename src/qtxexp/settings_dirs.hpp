#pragma once
// The QTX and DBF directories of qtx.ctl must exist before a run trusts
// them: a QTX directory that is not there (a drive variable missing from a
// timer's environment) would otherwise read as a day without transactions.
#include <string_view>

#include "ctlfiles/export_settings.hpp"

namespace qtxexp {

// Returns when both exist. Else `program` fails with `exit_code` and one line
// naming the first directory that does not exist: its DOS path, the host
// path it maps to and the variable that maps its drive.
void require_directories(const ctlfiles::ExportSettings& settings, std::string_view program, int exit_code);

}  // namespace qtxexp
