#include "qtxexp/export_run.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "ctlfiles/export_settings.hpp"
#include "qtxexp/export_stopped.hpp"
#include "qtxexp/daily_aside.hpp"
#include "qtxexp/process_to.hpp"
#include "qtxexp/settings_dirs.hpp"
#include "qtxexp/set_aside.hpp"
#include "qtxexp/run_journal.hpp"
#include "qtxexp/stop_signals.hpp"
#include "qtxexp/table_name.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/file_lock.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
#include "platform/unique_fd.hpp"

namespace qtxexp {

namespace {

constexpr const char* kBanner = "QTXEXP - QTX check transactions to dBase III";
// Messages that end a run go to standard error under the program's name; the
// three fixed messages stay on standard output as they are.
constexpr const char* kProgram = "qtxexp: ";
constexpr const char* kKept = "Export stopped: no record was stored; daily.txt and trans.seq are kept.";
constexpr const char* kKeptAside =
    "Export stopped: no record was stored; trans.seq is kept, and the transactions are kept in daily.run (a new "
    "daily.txt was begun meanwhile), which the next run exports first.";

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
  const std::chrono::milliseconds wait = wait_limit();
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

// Makes the day's table from the template when it is not there yet: a
// copy the owner alone may read, for the bank details that go into it, and
// on disk even when no record follows (a day of no transactions is still
// committed, and its table must read as a table after a power cut).
void make_table(const std::string& table, const std::string& xtrn_path) {
  std::string templ = xtrn_path + "qtxtem.dbf";
  if (!platform::file_exists(templ))
    throw ExportStopped("Cannot create " + table + ": the template " + templ + " is missing", kExitTableUnusable);
  try {
    const std::string bytes = platform::read_file(templ);
    platform::UniqueFd fd(platform::create_file(platform::host_path(table), O_WRONLY | O_EXCL | O_NOCTTY, 0600, table));
    platform::write_full(fd.get(), bytes.data(), bytes.size(), table);
    platform::sync_fd(fd.get(), table);
  } catch (const platform::RuntimeError& e) {
    // The reason (most often a DBF directory that is not there) is what the
    // sysop needs to mend it.
    if (e.code() != EEXIST) platform::delete_file_best_effort(table);
    throw ExportStopped("Cannot create " + table + " from the template " + templ + ": " + std::strerror(e.code()),
                        kExitTableUnusable);
  }
}

std::string directory_of(const std::string& dos_name) {
  std::string host = platform::host_path(dos_name);
  std::size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

// Reads and checks the settings; on failure says so on `out`, and which
// line is wrong on `err`.
std::optional<ctlfiles::ExportSettings> getctl(std::ostream& out, std::ostream& err) {
  ctlfiles::ExportSettingsRead read = ctlfiles::read_export_settings("qtx.ctl");
  if (read.status == ctlfiles::ExportSettingsStatus::Ok) return read.settings;
  out << read.message() << '\n';
  if (!read.detail.empty()) {
    out.flush();
    err << kProgram << read.detail << '\n';
  }
  return std::nullopt;
}

// A run that stopped: its records undone (see run_journal.hpp), the day
// back under its name when no new daily.txt was begun meanwhile, and why.
int stopped(RunJournal& journal, const ctlfiles::ExportSettings& s, const std::string& why, int code,
            std::ostream& out, std::ostream& err) {
  out.flush();
  err << kProgram << why << '\n';
  if (journal.committed()) {
    err << kProgram << "Export stopped after its records were stored; the next run finishes it first.\n";
    return code;
  }
  try {
    journal.stop();
    const std::string aside = daily_aside_name(s.xtrn_path);
    if (platform::file_exists(aside) && !put_back(aside, s.xtrn_path + "daily.txt"))
      err << kProgram << kKeptAside << '\n';
    else
      err << kProgram << kKept << '\n';
  } catch (const platform::RuntimeError& e) {
    err << kProgram << e.report() << '\n'
        << kProgram << "Export stopped: the table could not be put back yet; the next run does it before anything else.\n";
  }
  return code;
}

// Bank details should not be readable by every account of the machine.
// `day` is the file read, shown as `shown`.
void warn_if_readable_by_all(const ctlfiles::ExportSettings& s, const std::string& day, const std::string& shown,
                             std::ostream& err) {
  std::string readable;
  for (const auto& [name, as] : {std::pair{s.dbf_path, s.dbf_path}, std::pair{day, shown}}) {
    struct stat st {};
    if (::stat(platform::host_path(name).c_str(), &st) == 0 && (st.st_mode & S_IROTH) != 0)
      readable += (readable.empty() ? "" : " and ") + as;
  }
  if (!readable.empty())
    err << kProgram << "Warning: " << readable
        << " can be read by every account of this machine; the transactions hold bank details (chmod o-rwx)\n";
}

// What became of the lines set aside, true of every kind: lines after the
// Ctrl-Z that ends the day, or a first line that is a transaction, may well
// be transactions, so they are not called "not a transaction".
std::string set_aside_summary(const Processed& done, const std::string& bad) {
  auto lines = [](std::uint32_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
  const std::string file = "daily.run";  // the day's file, as the run read it
  const bool one = done.set_aside == 1;
  const std::uint32_t broken = done.set_aside - done.after_end - (done.title_set_aside ? 1 : 0);
  if (broken == done.set_aside)
    return lines(done.set_aside) + " of " + file + (one ? " was" : " were") + " not a transaction and " +
           (one ? "is" : "are") + " kept in " + bad + "; the other transactions are stored";
  std::string kinds;
  auto add = [&](const std::string& kind) { kinds += (kinds.empty() ? "" : ", ") + kind; };
  if (broken > 0) add(lines(broken) + " not a transaction");
  if (done.after_end > 0) add(lines(done.after_end) + " after the end-of-file mark (Ctrl-Z)");
  if (done.title_set_aside) add("line 1, a transaction where the title line belongs");
  return lines(done.set_aside) + " of " + file + (one ? " was" : " were") + " not stored and " +
         (one ? "is" : "are") + " kept in " + bad + " (" + kinds + "); the other transactions are stored";
}

}  // namespace

int run_export(std::ostream& out, std::ostream& err) {
  ignore_write_signals();
  out << kBanner << '\n';

  std::optional<ctlfiles::ExportSettings> settings = getctl(out, err);
  if (!settings) return 1;
  const ctlfiles::ExportSettings& s = *settings;
  if (std::optional<std::string> missing = missing_directory(s)) {
    out.flush();
    err << kProgram << *missing << '\n';
    return kExitSettings;
  }

  const std::string daily = s.xtrn_path + "daily.txt";
  const std::string aside = daily_aside_name(s.xtrn_path);
  RunJournal journal(s);
  // Nothing to do and nothing left to mend: no lock file is made either.
  if (!platform::file_exists(daily) && !platform::file_exists(aside) && !platform::file_exists(journal.file_name())) {
    out << "No records to process\n";
    return 1;
  }

  out.flush();
  std::optional<platform::FileLock> lock = take_run_lock(s.xtrn_path, out, err);
  if (!lock) return EAGAIN;
  StopSignals stop_signals;

  try {
    journal.recover(out);
  } catch (const ExportStopped& e) {
    out.flush();
    err << kProgram << e.what() << '\n';
    return e.exit_code();
  }

  Processed done;
  try {
    // A day renamed aside by a run that stored nothing of it goes first; a
    // daily.txt begun since waits for the next run.
    if (platform::file_exists(aside)) {
      refuse_unless_regular(aside);
      out << "Exporting the transactions an interrupted run took from daily.txt\n";
    } else if (platform::file_exists(daily)) {
      refuse_unless_regular(daily);
      take_aside(daily, aside);
    } else {
      out << "No records to process\n";
      return 1;
    }
    for (const char* file : {"trans.seq", "daily.seq", "qtxtem.dbf"}) refuse_unless_regular(s.xtrn_path + file);
    warn_if_readable_by_all(s, aside, daily, err);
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
    hooks.end_check = [&](int fd) { wait_for_writers(fd, aside); };
    hooks.committed = [&](std::uint32_t lines) {
      // A table the run made must be found in its directory after a crash.
      if (origin == TableOrigin::CopiedForRun) platform::sync_dir(directory_of(table), table);
      journal.mark_committed(lines);
    };
    done = process_to(dbfname, aside, out, origin, hooks);
  } catch (const ExportStopped& e) {
    return stopped(journal, s, e.what(), e.exit_code(), out, err);
  } catch (const platform::RuntimeError& e) {
    return stopped(journal, s, e.report(), e.code(), out, err);
  }

  // The records are stored: the lines that are not stored are set aside,
  // daily.run and trans.seq go, then the journal.
  journal.finish();
  if (done.set_aside == 0) return 0;
  out.flush();
  err << kProgram << set_aside_summary(done, set_aside_name(s.xtrn_path)) << '\n';
  return kExitLinesSetAside;
}

}  // namespace qtxexp
