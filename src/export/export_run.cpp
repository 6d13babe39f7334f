#include "export/export_run.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "control/export_settings.hpp"
#include "export/export_stopped.hpp"
#include "export/process_to.hpp"
#include "export/run_journal.hpp"
#include "export/stop_signals.hpp"
#include "export/table_name.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/file_lock.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"

namespace qtxexp {

namespace {

constexpr const char* kBanner = "QTXEXP - QTX check transactions to dBase III";
// Messages that end a run go to standard error under the program's name; the
// three fixed messages stay on standard output as they are.
constexpr const char* kProgram = "qtxexp: ";
constexpr const char* kKept = "Export stopped: no record was stored; daily.txt and trans.seq are kept.";

// How long a run waits for another run in the same QTX directory, unless
// KORV_LOCK_WAIT gives the seconds: a big day takes a few seconds to export.
constexpr int kDefaultLockWaitSeconds = 60;

std::chrono::milliseconds lock_wait() {
  const char* text = std::getenv("KORV_LOCK_WAIT");
  if (text != nullptr && *text != '\0') {
    char* end = nullptr;
    double seconds = std::strtod(text, &end);
    if (*end == '\0' && seconds >= 0 && seconds < 86400)
      return std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  }
  return std::chrono::seconds(kDefaultLockWaitSeconds);
}

// One run at a time per QTX directory: a second run would read the
// daily.txt that the first is consuming and store it twice. The kernel drops
// the lock of a run that dies.
std::optional<platform::FileLock> take_run_lock(const std::string& xtrn_path, std::ostream& out,
                                                std::ostream& err) {
  const std::string name = xtrn_path + "qtxexp.lck";
  pid_t holder = 0;
  if (auto lock = platform::FileLock::try_acquire(name, &holder)) return lock;
  out << "Waiting for the export run of process " << holder << " to end\n";
  out.flush();
  const std::chrono::milliseconds wait = lock_wait();
  if (auto lock = platform::FileLock::acquire_within(name, wait, &holder)) return lock;
  err << kProgram << "Another export run (process " << holder << ") is still working in " << xtrn_path << " after "
      << wait.count() / 1000 << " seconds; nothing was done. Try again later.\n";
  return std::nullopt;
}

// The files a run reads or deletes must be plain files: reading a FIFO waits
// for a writer that may never come, and deleting one consumes nothing.
// Refused before anything is written. A missing file is left to the step
// that needs it.
void refuse_unless_regular(const std::string& dos_name) {
  struct stat st {};
  if (::stat(platform::host_path(dos_name).c_str(), &st) != 0) return;
  if (S_ISREG(st.st_mode)) return;
  if (S_ISDIR(st.st_mode)) platform::throw_os_error(EISDIR, dos_name);
  throw platform::RuntimeError(EINVAL, dos_name, "Not a regular file");
}

// Makes the day's table from the template when it is not there yet.
void make_table(const std::string& table, const std::string& xtrn_path) {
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
  // On disk even when no record follows (a day of no transactions is still
  // committed, and its table must read as a table after a power cut).
  int fd = ::open(platform::host_path(table).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) platform::throw_os_error(errno, table);
  try {
    platform::sync_fd(fd, table);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

std::string directory_of(const std::string& dos_name) {
  std::string host = platform::host_path(dos_name);
  std::size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

// Reads and checks the settings; on failure says so on `out`, and which
// line is wrong on `err`.
std::optional<control::ExportSettings> getctl(std::ostream& out, std::ostream& err) {
  control::ExportSettingsRead read = control::read_export_settings("qtx.ctl");
  if (read.status == control::ExportSettingsStatus::Ok) return read.settings;
  out << read.message() << '\n';
  if (!read.detail.empty()) {
    out.flush();
    err << kProgram << read.detail << '\n';
  }
  return std::nullopt;
}

// A run that stopped: its records undone (see run_journal.hpp), and why.
int stopped(RunJournal& journal, const std::string& why, int code, std::ostream& out, std::ostream& err) {
  out.flush();
  err << kProgram << why << '\n';
  if (journal.committed()) {
    err << kProgram << "Export stopped after its records were stored; the next run removes daily.txt and trans.seq first.\n";
    return code;
  }
  try {
    journal.stop();
    err << kProgram << kKept << '\n';
  } catch (const platform::RuntimeError& e) {
    err << kProgram << e.report() << '\n'
        << kProgram << "Export stopped: the table could not be put back yet; the next run does it before anything else.\n";
  }
  return code;
}

}  // namespace

int run_export(std::ostream& out, std::ostream& err) {
  ignore_write_signals();
  out << kBanner << '\n';

  std::optional<control::ExportSettings> settings = getctl(out, err);
  if (!settings) return 1;
  const control::ExportSettings& s = *settings;

  const std::string daily = s.xtrn_path + "daily.txt";
  RunJournal journal(s.xtrn_path);
  // Nothing to do and nothing left to mend: no lock file is made either.
  if (!platform::file_exists(daily) && !platform::file_exists(journal.file_name())) {
    out << "No records to process\n";
    return 1;
  }

  out.flush();
  std::optional<platform::FileLock> lock = take_run_lock(s.xtrn_path, out, err);
  if (!lock) return EAGAIN;
  StopSignals stop_signals;

  journal.recover(out);
  if (!platform::file_exists(daily)) {
    out << "No records to process\n";
    return 1;
  }

  try {
    for (const char* file : {"daily.txt", "trans.seq", "daily.seq", "qtxtem.dbf"})
      refuse_unless_regular(s.xtrn_path + file);
    throw_if_stop_requested();

    std::string dbfname = get_fname(s);
    std::string table = dbfname + ".dbf";
    TableOrigin origin = TableOrigin::Existing;
    if (!platform::file_exists(table)) {
      origin = TableOrigin::CopiedForRun;
      journal.begin_new_table(table);
      make_table(table, s.xtrn_path);
    }
    out << "Creating " << table << '\n';
    out.flush();

    AppendHooks hooks;
    hooks.warnings = &err;
    hooks.opened = [&](const dbase::Table& t) {
      if (origin == TableOrigin::Existing) journal.begin_existing_table(t);
    };
    hooks.committed = [&](const DailyRead& read) {
      // A table the run made must be found in its directory after a crash.
      if (origin == TableOrigin::CopiedForRun) platform::sync_dir(directory_of(table), table);
      journal.mark_committed(read);
    };
    process_to(dbfname, s.xtrn_path, out, origin, hooks);
  } catch (const ExportStopped& e) {
    return stopped(journal, e.what(), e.exit_code(), out, err);
  } catch (const platform::RuntimeError& e) {
    return stopped(journal, e.report(), e.code(), out, err);
  }

  // The records are stored: trans.seq goes, then the journal.
  journal.finish();
  return 0;
}

}  // namespace qtxexp
