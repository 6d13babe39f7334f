/*
 * Warns on standard error when the day's bank details sit where other accounts can reach them. It
 * also warns when root runs in a data root that another user owns. platform::exposure decides
 * whether a path is open to others and says how. These functions only add to that answer the
 * wording and the path shown to the sysop, and they write nothing when it finds no exposure.
 */
#include "qtxexp/exposure_warnings.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/others_access.hpp"
#include "platform/shown_path.hpp"

namespace qtxexp {

namespace {
constexpr const char* kWarning = "qtxexp: Warning: ";
}  // namespace

// The exposure is checked on the Linux path of `dos_name`, but the message names `shown`, so a day
// renamed to daily.run can still be reported as daily.txt.
void warn_if_file_exposed(const std::string& dos_name, const std::string& shown, std::ostream& err) {
  if (const std::optional<std::string> how =
          platform::exposure(platform::linux_path(dos_name), platform::linux_path(shown)))
    err << kWarning << shown << ' ' << *how << "; it holds bank details\n";
}

void warn_if_folder_exposed(const std::string& what, const std::string& dos_folder, std::ostream& err) {
  if (const std::optional<std::string> how = platform::exposure(platform::linux_path(dos_folder)))
    err << kWarning << "the " << what << " directory " << dos_folder << ' ' << *how
        << "; the transactions in it hold bank details\n";
}

// The warning is given only when the effective user is root, the current directory can be stat'ed
// and root does not own it. In a root-owned data root the files root makes harm no one.
void warn_if_root(std::ostream& err) {
  struct stat root {};
  if (::geteuid() != 0 || ::stat(".", &root) != 0 || root.st_uid == 0) return;
  const passwd* pw = ::getpwuid(root.st_uid);
  // When the owner's uid has no passwd entry, the number stands in its place, e.g. "user 1001".
  const std::string owner = pw != nullptr ? pw->pw_name : "user " + std::to_string(root.st_uid);
  err << kWarning << "running as root in a data root that belongs to " << owner
      << ": the tables, daily.bad and daily.seq it makes are root's, and " << owner
      << " cannot use them; run qtxexp as " << owner << '\n';
}

}  // namespace qtxexp
