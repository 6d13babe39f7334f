#include "qtxexp/export_run.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ctlfiles/export_settings.hpp"
#include "dbase/table.hpp"
#include "ledger/ledger_file.hpp"
#include "qtxexp/export_stopped.hpp"
#include "qtxexp/exposure_warnings.hpp"
#include "qtxexp/linux_paths.hpp"
#include "qtxexp/daily_aside.hpp"
#include "qtxexp/ledger_append.hpp"
#include "qtxexp/process_to.hpp"
#include "qtxexp/settings_dirs.hpp"
#include "qtxexp/set_aside.hpp"
#include "qtxexp/run_journal.hpp"
#include "qtxexp/stop_signals.hpp"
#include "qtxexp/table_name.hpp"
#include "platform/clock.hpp"
#include "platform/dos_path.hpp"
#include "platform/failure.hpp"
#include "platform/fd_io.hpp"
#include "platform/file_lock.hpp"
#include "platform/files.hpp"
#include "platform/link_target.hpp"
#include "platform/runtime_error.hpp"
#include "platform/shown_path.hpp"
#include "platform/unique_fd.hpp"

namespace qtxexp {

namespace {

constexpr const char* kBanner = "QTXEXP - QTX check transactions to dBase III";
// Messages that end a run go to standard error under the program's name; the
// three fixed messages stay on standard output as they are.
constexpr std::string_view kProgramName = "qtxexp";
constexpr const char* kProgram = "qtxexp: ";
constexpr const char* kKept = "Export stopped: no record was stored; daily.txt and trans.seq are kept.";
constexpr const char* kKeptAside =
    "Export stopped: no record was stored; trans.seq is kept, and the transactions are kept in daily.run (a new "
    "daily.txt was begun meanwhile), which the next run exports first.";

// One run at a time per QTX directory: a second run would read the
// daily.txt that the first is consuming and store it twice. The kernel drops
// the lock of a run that dies.
std::optional<platform::FileLock> take_run_lock(const std::string& xtrn_path, const WaitLimit& wait,
                                                std::ostream& out, std::ostream& err) {
  const std::string name = xtrn_path + "qtxexp.lck";
  pid_t holder = 0;
  if (auto lock = platform::FileLock::try_acquire(name, &holder)) return lock;
  out << "Waiting for the export run of process " << holder << " to end\n";
  out.flush();
  if (auto lock = platform::FileLock::acquire_within(name, wait.duration, &holder)) return lock;
  err << kProgram << "Another export run (process " << holder << ") is still working in " << xtrn_path << " after "
      << wait.shown << "; nothing was done. Try again later.\n";
  return std::nullopt;
}

// The files a run reads or deletes must be plain files: reading a FIFO waits
// for a writer that may never come, and deleting one consumes nothing.
// The QTX folder may be shared with the account that writes daily.txt, so
// no symbolic link there is followed: one would have the run read or write
// wherever it points. Refused before anything is written. A missing file
// is left to the step that needs it.
void refuse_unless_regular(const std::string& dos_name) {
  struct stat st {};
  if (::lstat(platform::host_path(dos_name).c_str(), &st) != 0) return;
  if (S_ISREG(st.st_mode)) return;
  if (S_ISLNK(st.st_mode)) platform::throw_link_refused(dos_name);
  if (S_ISDIR(st.st_mode)) platform::throw_os_error(EISDIR, dos_name);
  throw platform::RuntimeError(EINVAL, dos_name, "Not a regular file");
}

// Makes the day's table from the template when it is not there yet: a
// copy the owner alone may read, for the bank details that go into it. Not
// flushed here: the table's one flush at its close takes the copy with it,
// also on a day of no transactions (see process_to), before the run is
// committed.
void make_table(const std::string& table, const std::string& xtrn_path) {
  std::string templ = xtrn_path + "qtxtem.dbf";
  if (!platform::file_exists(templ))
    throw ExportStopped("Cannot create " + table + ": the template " + templ + " is missing", kExitTableUnusable);
  try {
    const std::string bytes = platform::read_file(templ);
    platform::UniqueFd fd(platform::create_file(platform::host_path(table), O_WRONLY | O_EXCL | O_NOCTTY, 0600, table));
    platform::write_full(fd.get(), bytes.data(), bytes.size(), table);
  } catch (const platform::RuntimeError& e) {
    // The reason (most often a DBF directory that is not there) is what the
    // sysop needs to mend it.
    if (e.exit_code() != EEXIST) platform::delete_file_best_effort(table);
    throw ExportStopped("Cannot create " + table + " from the template " + templ + ": " + std::strerror(e.exit_code()),
                        kExitTableUnusable);
  }
}

std::string directory_of(const std::string& dos_name) {
  std::string host = platform::host_path(dos_name);
  std::size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

// Settings that cannot be used: the message on `out`, and which line is
// wrong on `err`.
void report_settings(const ctlfiles::ExportSettingsRead& read, std::ostream& out, std::ostream& err) {
  out << read.message() << '\n';
  if (!read.detail.empty()) {
    out.flush();
    err << kProgram << read.detail << '\n';
  }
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
  } catch (const ExportStopped& e) {
    err << kProgram << e.what() << '\n';
  }
  return code;
}

// The places of the day's bank details that another account can get at.
void warn_about_exposure(const ctlfiles::ExportSettings& s, const std::string& day, const std::string& shown,
                         std::ostream& err) {
  warn_if_folder_exposed("QTX", s.xtrn_path, err);
  warn_if_folder_exposed("DBF", s.dbf_path, err);
  warn_if_file_exposed(day, shown, err);
  const std::string bad = set_aside_name(s.xtrn_path);
  warn_if_file_exposed(bad, bad, err);
}

// The data root of --root as DOS and Linux see it, for its messages.
std::string shown_root(const std::string& root) {
  const std::string host = platform::linux_path(root);
  std::optional<std::string> dos;
  if (platform::drive_letter(root)) dos = platform::fixpath(root);
  else dos = platform::dos_folder_of(host);
  return dos ? *dos + " (" + host + ")" : host;
}

// The data root of --root becomes the current directory; a folder that is
// not there, or not a folder, is a settings error.
void enter_root(const std::string& root, const std::string& shown) {
  try {
    platform::change_dir(root);
  } catch (const platform::RuntimeError& e) {
    throw platform::Failure(kProgramName,
                            "The data root " + shown + " cannot be used: " + std::strerror(e.exit_code()) +
                                "; nothing was done.",
                            kExitSettings);
  }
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

int run_export(const WaitLimit& wait, std::ostream& out, std::ostream& plain_err,
               const std::optional<std::string>& root) {
  ignore_write_signals();
  out << kBanner << '\n';
  out.flush();
  const std::string root_shown = root ? shown_root(*root) : "";
  if (root) enter_root(*root, root_shown);
  warn_if_root(plain_err);

  // getctl. Under --root the data root is ours to check: a folder without
  // qtx.ctl is a wrong root, not a quiet day.
  const ctlfiles::ExportSettingsRead read = ctlfiles::read_export_settings("qtx.ctl");
  if (read.status == ctlfiles::ExportSettingsStatus::NotFound && root) {
    plain_err << kProgram << "Error! QTX.CTL file not found in the data root " << root_shown
              << "; --root must name the folder that holds QTX.CTL (korvinst makes it). Nothing was done.\n";
    return kExitSettings;
  }
  if (read.status != ctlfiles::ExportSettingsStatus::Ok) {
    report_settings(read, out, plain_err);
    return 1;
  }
  const ctlfiles::ExportSettings& s = read.settings;
  require_directories(s, kProgramName, kExitSettings);
  // From here on every message naming a file of the two directories says
  // where Linux has it, a run-time error's too: reported here as the
  // program's run would report it, through that stream.
  LinuxPathsStream err(plain_err, {s.xtrn_path, s.dbf_path});
  auto failed = [&](const platform::RuntimeError& e) {
    out.flush();
    err << e.report() << '\n';
    return e.exit_code();
  };

  const std::string daily = s.xtrn_path + "daily.txt";
  const std::string aside = daily_aside_name(s.xtrn_path);
  // The sales ledger is in the data root, the current directory.
  RunJournal journal(s, std::string(ledger::kLedgerFileName));
  // Nothing to do and nothing left to mend: no lock file is made either.
  if (!platform::file_exists(daily) && !platform::file_exists(aside) && !platform::file_exists(journal.file_name())) {
    out << "No records to process\n";
    return 1;
  }

  out.flush();
  std::optional<platform::FileLock> lock;
  try {
    lock = take_run_lock(s.xtrn_path, wait, out, err);
  } catch (const platform::RuntimeError& e) {
    return failed(e);
  }
  if (!lock) return kExitBusy;
  StopSignals stop_signals;

  try {
    journal.recover(out);
  } catch (const ExportStopped& e) {
    out.flush();
    err << kProgram << e.what() << '\n';
    return e.exit_code();
  } catch (const platform::RuntimeError& e) {
    return failed(e);
  }

  Processed done;
  try {
    // A day renamed aside by a run that stored nothing of it goes first; a
    // daily.txt begun since waits for the next run.
    if (platform::file_exists(aside)) {
      refuse_unless_regular(aside);
      require_writer_proof(aside);
      out << "Exporting the transactions an interrupted run took from daily.txt\n";
    } else if (platform::file_exists(daily)) {
      refuse_unless_regular(daily);
      // Before the day is moved: a run that could not tell when its writer
      // is done must leave it where it is.
      require_writer_proof(daily);
      take_aside(daily, aside);
    } else {
      out << "No records to process\n";
      return 1;
    }
    for (const char* file : {"trans.seq", "daily.seq", "qtxtem.dbf", "daily.bad"})
      refuse_unless_regular(s.xtrn_path + file);
    warn_about_exposure(s, aside, daily, err);
    throw_if_stop_requested();

    const platform::DateTime run_time = platform::now();
    const DayTable day = get_fname(s);
    const std::string& dbfname = day.dbfname;
    std::string table = dbfname + ".dbf";
    TableOrigin origin = TableOrigin::Existing;
    // The DBF folder may be shared with the upload's account.
    platform::refuse_link(platform::host_path(table), table);
    if (platform::file_exists(table)) {
      warn_if_file_exposed(table, table, err);
    } else {
      origin = TableOrigin::CopiedForRun;
      journal.begin_new_table(table);
      make_table(table, s.xtrn_path);
    }
    AppendHooks hooks;
    hooks.warnings = &err;
    hooks.opened = [&](const dbase::Table& t) {
      if (origin == TableOrigin::Existing) journal.begin_existing_table(t);
    };
    hooks.end_check = [&](int fd) { wait_for_writers(fd, aside, wait); };
    hooks.committed = [&](const Processed& stored) {
      // A table the run made must be found in its directory after a crash.
      if (origin == TableOrigin::CopiedForRun) platform::sync_dir(directory_of(table), table);
      add_run_to_ledger({std::string(ledger::kLedgerFileName), journal.ledger_size_before(), table, stored.merchants,
                         s.mer_id, run_time},
                        err);
      journal.mark_committed(stored.set_aside, day.sequence);
      // Said once the table holds the run's records: a run that stops
      // before claims no table.
      out << "Creating " << table << '\n';
    };
    done = process_to(dbfname, aside, out, origin, hooks);
  } catch (const ExportStopped& e) {
    return stopped(journal, s, e.what(), e.exit_code(), out, err);
  } catch (const platform::RuntimeError& e) {
    return stopped(journal, s, e.report(), e.exit_code(), out, err);
  }

  // The records are stored: the lines that are not stored are set
  // aside, daily.run and trans.seq go, then the journal.
  try {
    journal.finish();
  } catch (const platform::RuntimeError& e) {
    return failed(e);
  }
  if (done.set_aside == 0) return 0;
  out.flush();
  err << kProgram << set_aside_summary(done, set_aside_name(s.xtrn_path)) << '\n';
  return kExitLinesSetAside;
}

}  // namespace qtxexp
