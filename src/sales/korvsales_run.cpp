/*
 * Runs korvsales. It parses the command line, enters the data root, then reads qtx.ctl, the ledger
 * and the tables in the DBF folder. On request it rebuilds the ledger under the export's lock. It
 * then prints the report as text or CSV, and can also write an HTML page. Findings are gathered
 * along the way, printed after the report, and make the exit status kExitFindings; anything that
 * stops the report is thrown through no_report with kExitNoReport.
 */
#include "sales/korvsales_run.hpp"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/vendor_file.hpp"
#include "ctlfiles/export_settings.hpp"
#include "ledger/ledger_file.hpp"
#include "platform/clock.hpp"
#include "platform/failure.hpp"
#include "platform/file_lock.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text_file.hpp"
#include "qtxexp/settings_dirs.hpp"
#include "sales/command_line.hpp"
#include "sales/csv_report.hpp"
#include "sales/html_report.hpp"
#include "sales/sales_data.hpp"
#include "sales/text_report.hpp"

namespace sales {

namespace {

constexpr std::string_view kProgram = "korvsales";

// Always throws, so callers need no code after the call.
[[noreturn]] void no_report(const std::string& message) { throw platform::Failure(kProgram, message, kExitNoReport); }

std::string now_text() {
  const platform::DateTime t = platform::now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

// The ledger's lines; a ledger that cannot be read, and each damaged line,
// is a finding.
std::vector<ledger::LedgerLine> read_ledger_lines(Findings& findings) {
  const std::string name(ledger::kLedgerFileName);
  std::optional<std::string> text;
  try {
    // read_ledger can return no text; that gives no lines and no finding.
    text = ledger::read_ledger(name);
  } catch (const platform::RuntimeError& e) {
    findings.about_file(name, std::string("cannot be read (") + e.what() + "); its sales are not counted");
    return {};
  }
  if (!text) return {};
  ledger::LedgerText read = ledger::parse_ledger(*text);
  // Damaged lines are reported and left out; the remaining lines are used.
  for (const ledger::DamagedLine& d : read.damaged) findings.damaged_ledger_line(name, d.line, d.reason);
  return std::move(read.lines);
}

// The export's own lock, so that no run appends to the ledger while it is
// read and made anew. No report while a run works, or while an interrupted
// run's journal, which would cut the ledger back to the length it noted,
// waits for the next run.
platform::FileLock lock_for_rebuild(const ctlfiles::ExportSettings& s) {
  pid_t holder = 0;
  // If the lock is held elsewhere, holder gets that process's ID for the message.
  std::optional<platform::FileLock> lock = platform::FileLock::try_acquire(s.xtrn_path + "qtxexp.lck", &holder);
  if (!lock)
    no_report("an export run (process " + std::to_string(holder) + ") is working in " + s.xtrn_path +
              "; the ledger was not rebuilt. Try again when it is done.");
  // This check is made only after the lock is ours.
  if (platform::file_exists(s.xtrn_path + "qtxexp.jnl"))
    no_report("an interrupted export run left " + s.xtrn_path +
              "qtxexp.jnl; run qtxexp first, which finishes or undoes it. The ledger was not rebuilt.");
  return std::move(*lock);
}

// Makes the ledger anew from the tables; then every sale is in the ledger.
void rebuild(const ctlfiles::ExportSettings& s, std::vector<ledger::LedgerLine>& lines,
             std::vector<ScannedTable>& tables, std::ostream& notes) {
  std::vector<ledger::LedgerLine> rebuilt = rebuilt_ledger(lines, tables);
  std::size_t from_tables = 0;
  // Counts one line per merchant tally, or one line for an empty table, which matches what
  // rebuilt_ledger makes. A table with three merchants plus an empty table give 4 lines.
  for (const ScannedTable& t : tables) from_tables += std::max<std::size_t>(1, t.all.size());
  // The other lines come from the old ledger, for tables no longer in the folder: 10 rebuilt lines
  // with 4 from tables leave 6 kept.
  const std::size_t kept = rebuilt.size() - from_tables;
  ledger::replace_ledger(ledger::kLedgerFileName, ledger::ledger_text(rebuilt));
  notes << "Rebuilt " << ledger::kLedgerFileName << " from " << tables.size()
        << (tables.size() == 1 ? " table" : " tables") << ": " << from_tables << (from_tables == 1 ? " line" : " lines")
        << ", and " << kept << " kept of tables no longer in " << s.dbf_path << ".\n\n";
  // The ledger now holds the tables' sales, so clearing not_in_ledger keeps sales_of from counting
  // them twice.
  lines = std::move(rebuilt);
  for (ScannedTable& t : tables) t.not_in_ledger.clear();
}

int report(const ReportOptions& o) {
  // Takes the character type from the environment before any output is made.
  std::setlocale(LC_CTYPE, "");
  try {
    // From here on, the relative paths (qtx.ctl, the ledger, the vendor file) are read from the
    // data root.
    platform::change_dir(o.root);
  } catch (const platform::RuntimeError& e) {
    no_report("the data root " + o.root + " cannot be used: " + std::strerror(e.exit_code()));
  }
  const ctlfiles::ExportSettingsRead read = ctlfiles::read_export_settings("qtx.ctl");
  if (read.status != ctlfiles::ExportSettingsStatus::Ok)
    no_report(std::string(read.message()) + (read.detail.empty() ? "" : " (" + read.detail + ")"));
  const ctlfiles::ExportSettings& s = read.settings;
  qtxexp::require_directories(s, kProgram, kExitNoReport);

  // With --csv, notes and findings go to stderr, so stdout holds nothing but the CSV.
  std::ostream& notes = o.csv ? std::cerr : std::cout;
  std::optional<platform::FileLock> lock;
  // The lock is taken only for a rebuild, and before the ledger is read; a plain report reads
  // without it.
  if (o.rebuild) lock = lock_for_rebuild(s);
  Findings findings;
  std::vector<ledger::LedgerLine> lines = read_ledger_lines(findings);
  std::vector<ScannedTable> tables;
  try {
    // The ledger's covers tell scan_tables what the ledger already holds for each table.
    tables = scan_tables(s.dbf_path, covers_of(lines), findings);
  } catch (const platform::RuntimeError& e) {
    no_report("the DBF folder " + s.dbf_path + " cannot be read: " + e.what());
  }
  if (lock) {
    try {
      rebuild(s, lines, tables, notes);
    } catch (const platform::RuntimeError& e) {
      no_report("the ledger could not be rebuilt: " + e.report());
    }
    // The lock is released as soon as the ledger is written, before the report is made.
    lock.reset();
  }
  VendorNames names;
  try {
    // If this fails, names stays default-made and the report is still produced.
    names = VendorNames::read(std::string(catalogue::kVendorFileName));
  } catch (const platform::RuntimeError& e) {
    findings.about_file(std::string(catalogue::kVendorFileName),
                        std::string("cannot be read (") + e.what() + "); vendors are shown by merchant ID");
  }

  const Report r = make_report(sales_of(lines, tables), o.by, o.from, o.to, names);
  if (o.html) {
    try {
      // The page is written before the report goes to stdout, so a failure here leaves nothing on
      // stdout.
      platform::replace_file(*o.html, html_report(r, now_text()));
    } catch (const platform::RuntimeError& e) {
      no_report("the page " + *o.html + " cannot be written: " + e.what());
    }
  }
  std::cout << (o.csv ? csv_report(r) : text_report(r, output_style()));
  std::cout.flush();
  // Exit status 0 only when nothing was found.
  if (findings.empty()) return 0;
  notes << (o.csv ? "" : "\n") << "Findings:\n";
  for (const std::string& line : findings.lines()) notes << "  " << line << '\n';
  return kExitFindings;
}

}  // namespace

int run_korvsales(int argc, char** argv) {
  const platform::CommandLine cl = platform::parse_command_line(argc, argv, command_syntax(), std::cout, std::cerr);
  // This is set when parsing already ended the run, as for --help or a usage error; that status is
  // returned and no report is made.
  if (cl.exit_status) return *cl.exit_status;
  return report(read_options(cl));
}

}  // namespace sales
