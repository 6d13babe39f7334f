#include "export/export_run.hpp"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "control/export_settings.hpp"
#include "export/export_stopped.hpp"
#include "export/process_to.hpp"
#include "export/table_name.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"

namespace qtxexp {

namespace {

constexpr const char* kBanner = "QTXEXP - QTX check transactions to dBase III";

// Makes the day's table from the template when it is not there yet.
TableOrigin make_table(const std::string& dbfname, const std::string& xtrn_path) {
  std::string table = dbfname + ".dbf";
  if (platform::file_exists(table)) return TableOrigin::Existing;
  std::string templ = xtrn_path + "qtxtem.dbf";
  if (!platform::file_exists(templ))
    throw ExportStopped("Cannot create " + table + ": the template " + templ + " is missing", kExitTableUnusable);
  errno = 0;
  if (!platform::copy_file(templ, table)) {
    // The reason (most often a DBF directory that is not there) is what the
    // sysop needs to mend it; take it before the clean-up can change errno.
    int reason = errno;
    platform::delete_file(table);
    std::string why = reason != 0 ? std::strerror(reason) : "the copy failed";
    throw ExportStopped("Cannot create " + table + " from the template " + templ + ": " + why, kExitTableUnusable);
  }
  return TableOrigin::CopiedForRun;
}

// Reads and checks the settings; on failure says so on `out`, and which
// line is wrong on `err`.
std::optional<control::ExportSettings> getctl(std::ostream& out, std::ostream& err) {
  control::ExportSettingsRead read = control::read_export_settings("qtx.ctl");
  if (read.status == control::ExportSettingsStatus::Ok) return read.settings;
  out << read.message() << '\n';
  if (!read.detail.empty()) {
    out.flush();
    err << "qtxexp: " << read.detail << '\n';
  }
  return std::nullopt;
}

}  // namespace

int run_export(std::ostream& out, std::ostream& err) {
  out << kBanner << '\n';

  std::optional<control::ExportSettings> settings = getctl(out, err);
  if (!settings) return 1;
  const control::ExportSettings& s = *settings;

  if (!platform::file_exists(s.xtrn_path + "daily.txt")) {
    out << "No records to process\n";
    return 1;
  }

  try {
    std::string dbfname = get_fname(s);
    TableOrigin origin = make_table(dbfname, s.xtrn_path);
    out << "Creating " << dbfname << ".dbf\n";
    out.flush();
    process_to(dbfname, s.xtrn_path, out, origin);
  } catch (const ExportStopped& e) {
    out.flush();
    err << e.what() << '\n' << "Export stopped: no record was stored; daily.txt and trans.seq are kept.\n";
    return e.exit_code();
  }

  std::string txtfile = s.xtrn_path + "trans.seq";
  if (platform::file_exists(txtfile)) {
    if (int e = platform::delete_file(txtfile)) platform::throw_os_error(e, txtfile);
  }
  return 0;
}

}  // namespace qtxexp
