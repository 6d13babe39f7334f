#include "ctlfiles/export_settings.hpp"

#include <cerrno>
#include <optional>

#include "platform/runtime_error.hpp"
#include "platform/text_file.hpp"

namespace ctlfiles {

namespace {
constexpr std::size_t kMerIdLength = 5;
}  // namespace

const char* ExportSettingsRead::message() const {
  switch (status) {
    case ExportSettingsStatus::Ok:
      return "";
    case ExportSettingsStatus::NotFound:
      return "Error! QTX.CTL file not found!";
    case ExportSettingsStatus::Invalid:
      return "Error in QTX.CTL file";
  }
  return "";
}

ExportSettingsRead read_export_settings(std::string_view file_name) {
  ExportSettingsRead result;
  std::optional<platform::TextReader> reader;
  try {
    reader.emplace(file_name);
  } catch (const platform::RuntimeError& e) {
    // Only a missing file is "not found"; one that is there but cannot be
    // read (a FIFO, a directory, no permission) is named with the reason.
    result.status = e.exit_code() == ENOENT ? ExportSettingsStatus::NotFound : ExportSettingsStatus::Invalid;
    if (e.exit_code() != ENOENT) result.detail = std::string(file_name) + " cannot be read: " + e.what();
    return result;
  }

  // A missing line reads as empty, like a DOS readln past the end.
  auto next = [&reader](std::string& value) {
    if (!reader->next_line(value)) value.clear();
  };
  ExportSettings& s = result.settings;
  try {
    std::string pay_to;
    next(s.mer_id);
    next(s.xtrn_path);
    next(pay_to);
    next(s.dbf_path);
  } catch (const platform::RuntimeError& e) {
    result.status = ExportSettingsStatus::Invalid;
    result.detail = std::string(file_name) + " cannot be read: " + e.what();
    return result;
  }

  if (s.mer_id.size() != kMerIdLength)
    result.detail = std::string(file_name) + " line 1: the merchant ID \"" + s.mer_id + "\" has " +
                    std::to_string(s.mer_id.size()) + " characters, not 5";
  else if (s.xtrn_path.empty())
    result.detail = std::string(file_name) + " line 2: the QTX directory is empty";
  else if (s.dbf_path.empty())
    result.detail = std::string(file_name) + " line 4: the DBF directory is empty";
  result.status = result.detail.empty() ? ExportSettingsStatus::Ok : ExportSettingsStatus::Invalid;
  return result;
}

}  // namespace ctlfiles
