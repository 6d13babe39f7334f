/*
 * Checks that the QTX and DBF directories named in qtx.ctl exist. When one does not, it fails with
 * a message that shows how its DOS path was mapped to a host path. missing either builds that
 * message or returns nothing, and require_directories stops at the first directory that is
 * missing.
 */
#include "qtxexp/settings_dirs.hpp"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/dos_path.hpp"
#include "platform/failure.hpp"
#include "platform/files.hpp"

namespace qtxexp {

namespace {

// Returns nothing when the directory exists. An empty or relative host path is shown joined to the
// current directory; for example, data/qtx run in /srv is shown as /srv/data/qtx.
std::optional<std::string> missing(const std::string& what, int line, const std::string& dos) {
  if (platform::is_directory(dos)) return std::nullopt;
  std::string host = platform::host_path(dos);
  if (host.empty() || host[0] != '/') host = platform::current_dir() + "/" + host;
  std::string how;
  if (std::optional<char> drive = platform::drive_letter(dos)) {
    const std::string variable = platform::drive_variable(*drive);
    const char* mapped = std::getenv(variable.c_str());
    // A variable that is set but empty is reported as not set.
    how = mapped != nullptr && *mapped != '\0' ? variable + "=" + mapped + " maps drive " + *drive + ":"
                                               : variable + " is not set, so drive " + *drive + ": is /";
  } else {
    how = "no drive letter: under the data root";
  }
  return "The " + what + " directory " + dos + " (line " + std::to_string(line) + " of qtx.ctl) is " + host +
         ", which does not exist (" + how + "); nothing was done.";
}

}  // namespace

void require_directories(const ctlfiles::ExportSettings& settings, std::string_view program, int exit_code) {
  std::optional<std::string> why = missing("QTX", 2, settings.xtrn_path);
  // DBF is checked only when QTX exists, so the message names one directory.
  if (!why) why = missing("DBF", 4, settings.dbf_path);
  if (why) throw platform::Failure(program, *why, exit_code);
}

}  // namespace qtxexp
