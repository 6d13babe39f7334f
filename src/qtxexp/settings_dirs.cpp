#include "qtxexp/settings_dirs.hpp"

#include <cstdlib>

#include "platform/dos_path.hpp"
#include "platform/files.hpp"

namespace qtxexp {

namespace {

std::optional<std::string> missing(const std::string& what, int line, const std::string& dos) {
  if (platform::is_directory(dos)) return std::nullopt;
  std::string host = platform::host_path(dos);
  if (host.empty() || host[0] != '/') host = platform::current_dir() + "/" + host;
  std::string how;
  if (std::optional<char> drive = platform::drive_letter(dos)) {
    const std::string variable = platform::drive_variable(*drive);
    const char* mapped = std::getenv(variable.c_str());
    how = mapped != nullptr && *mapped != '\0' ? variable + "=" + mapped + " maps drive " + *drive + ":"
                                               : variable + " is not set, so drive " + *drive + ": is /";
  } else {
    how = "no drive letter: under the data root";
  }
  return "The " + what + " directory " + dos + " (line " + std::to_string(line) + " of qtx.ctl) is " + host +
         ", which does not exist (" + how + "); nothing was done.";
}

}  // namespace

std::optional<std::string> missing_directory(const ctlfiles::ExportSettings& settings) {
  if (auto m = missing("QTX", 2, settings.xtrn_path)) return m;
  return missing("DBF", 4, settings.dbf_path);
}

}  // namespace qtxexp
