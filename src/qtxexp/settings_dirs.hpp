#pragma once
// The QTX and DBF directories of qtx.ctl must exist before a run trusts
// them: a QTX directory that is not there (a drive variable missing from a
// timer's environment) would otherwise read as a day without transactions.
#include <optional>
#include <string>

#include "ctlfiles/export_settings.hpp"

namespace qtxexp {

// One line naming the first directory that does not exist: its DOS path,
// the host path it maps to and the variable that maps its drive. Nothing
// when both exist.
std::optional<std::string> missing_directory(const ctlfiles::ExportSettings& settings);

}  // namespace qtxexp
