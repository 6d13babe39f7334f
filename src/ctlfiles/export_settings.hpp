#pragma once
// The export's view of QTX.CTL: lines 1, 2 and 4, checked before the export
// trusts them as a merchant identifier and two directory prefixes.
#include <string>
#include <string_view>

namespace ctlfiles {

struct ExportSettings {
  std::string mer_id;     // line 1: exactly 5 characters
  std::string xtrn_path;  // line 2: the QTX directory, used as a prefix
  std::string dbf_path;   // line 4: the DBF directory, used as a prefix
};

enum class ExportSettingsStatus {
  Ok,
  NotFound,  // the file cannot be opened
  Invalid,   // a read error, a merchant identifier not 5 long, or an empty path
};

struct ExportSettingsRead {
  ExportSettingsStatus status = ExportSettingsStatus::NotFound;
  ExportSettings settings;
  // The line the export prints when the status is not Ok ("" when Ok).
  const char* message() const;
  // For the sysop, when the status is Invalid: which line is wrong and why.
  std::string detail;
};

// Reads the export settings from `file_name` (the export opens "qtx.ctl" in
// its current directory). Lines 5 to 7 are not read. Never throws for a
// missing or unreadable file: the status says what went wrong.
ExportSettingsRead read_export_settings(std::string_view file_name = "qtx.ctl");

}  // namespace ctlfiles
