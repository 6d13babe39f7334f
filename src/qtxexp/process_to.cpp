#include "qtxexp/process_to.hpp"

#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include "dbase/field_values.hpp"
#include "dbase/table.hpp"
#include "dbase/table_error.hpp"
#include "qtxexp/daily_reader.hpp"
#include "qtxexp/export_stopped.hpp"
#include "qtxexp/stop_signals.hpp"
#include "qtxexp/transaction_table.hpp"
#include "platform/clock.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
#include "platform/undo_on_failure.hpp"

namespace qtxexp {

namespace {

// Looks up every field the export fills before the first record is
// written, so a table that lacks one is refused whole.
struct FieldIndexes {
  std::array<std::size_t, kLineFields> line{};
  std::array<bool, kLineFields> is_date{};
  std::size_t sys1 = 0, sys2 = 0;
  // The fields the sales ledger adds up.
  std::size_t merchant = 0, amount = 0;
};

FieldIndexes resolve_fields(const dbase::Table& table) {
  FieldIndexes idx;
  for (std::size_t i = 0; i < kLineFields; ++i) {
    idx.line[i] = table.field_index(kTransactionFields[i].name);
    idx.is_date[i] = kTransactionFields[i].type == 'D';
  }
  idx.sys1 = table.field_index(kTransactionFields[kSys1].name);
  idx.sys2 = table.field_index(kTransactionFields[kSys2].name);
  idx.merchant = table.field_index("MER_ID");
  idx.amount = table.field_index("CK_AMNT");
  return idx;
}

// The warning for a line that is set aside, naming its number alone: the
// line holds bank details. Lines after the end of the day get one warning.
void warn_set_aside(std::ostream& warnings, const std::string& txtfile, const DailyLine& line, LineKind kind,
                    const Processed& done) {
  std::string why;
  switch (kind) {
    case LineKind::NotTransaction:
      why = " is not " + std::to_string(kLineFields) + " quoted fields";
      break;
    case LineKind::CtrlZInside:
      why = " holds an end-of-file mark (Ctrl-Z) between its bytes";
      break;
    case LineKind::TitleTransaction:
      why = " is a transaction where the title line belongs";
      break;
    case LineKind::AfterEnd:
      if (done.after_end > 0) return;
      warnings << "Warning: " << txtfile << " line " << line.number
               << " follows an end-of-file mark (Ctrl-Z); it and the lines after it are not stored, set aside in "
                  "daily.bad\n";
      return;
    case LineKind::Skipped:
    case LineKind::Transaction:
      return;
  }
  warnings << "Warning: " << txtfile << " line " << line.number << why << "; not stored, set aside in daily.bad\n";
}

void count_set_aside(LineKind kind, Processed& done) {
  ++done.set_aside;
  if (kind == LineKind::AfterEnd) ++done.after_end;
  if (kind == LineKind::TitleTransaction) done.title_set_aside = true;
}

Processed append_transactions(DailyReader& daily, dbase::Table& F, const std::string& txtfile,
                              const AppendHooks& hooks) {
  FieldIndexes idx = resolve_fields(F);
  const int run_year = platform::now().year;
  Processed done;
  ledger::SalesTally tally;
  const dbase::Field& merchant = F.header().fields[idx.merchant];
  const dbase::Field& amount = F.header().fields[idx.amount];
  DailyLine line;
  LineFields fields;
  while (daily.next(line)) {
    const LineKind kind = classify_line(line, fields);
    if (kind == LineKind::Skipped) continue;
    throw_if_stop_requested();
    if (kind != LineKind::Transaction) {
      if (hooks.warnings) warn_set_aside(*hooks.warnings, txtfile, line, kind, done);
      count_set_aside(kind, done);
      continue;
    }
    ++done.records;
    // The record is made in the buffer, then appended once: appending
    // first and writing it over again would copy every record twice.
    F.Blank();
    for (std::size_t i = 0; i < kLineFields; ++i) {
      const std::string_view value = fields[i];
      if (!idx.is_date[i]) {
        F.FieldPut(idx.line[i], value);
        continue;
      }
      std::optional<std::string> date = dbase::dbase_date(value, run_year);
      if (date) {
        F.FieldPut(idx.line[i], *date);
        continue;
      }
      // Stored blank rather than as a non-date, which standard readers
      // refuse together with the whole table.
      F.FieldPut(idx.line[i], "");
      if (hooks.warnings)
        *hooks.warnings << "Warning: " << txtfile << " line " << line.number << ": " << kTransactionFields[i].name
                        << " \"" << value << "\" is not a date; stored blank\n";
    }
    F.FieldPut(idx.sys1, "");
    F.FieldPut(idx.sys2, "");
    F.Append();
    tally.add(dbase::field_text(F.record(), merchant), dbase::field_text(F.record(), amount));
  }
  throw_if_stop_requested();
  F.Close();
  done.merchants = tally.merchants();
  return done;
}

}  // namespace

Processed process_to(std::string_view fname, const std::string& daily, std::ostream& out, TableOrigin origin,
                     const AppendHooks& hooks) {
  std::optional<DailyReader> reader;
  Processed done;
  {
    dbase::Table F;
    // Whatever stops the run before its records are all in takes them out
    // again (and the table the run made), whatever the reason given.
    platform::UndoOnFailure undo([&] {
      F.roll_back();
      if (origin == TableOrigin::CopiedForRun) platform::delete_file_best_effort(std::string(fname) + ".DBF");
    });
    try {
      reader.emplace(daily, hooks.end_check);
      F.Init(fname);
      F.Open();
      // The copy of the template is not on disk yet.
      if (origin == TableOrigin::CopiedForRun) F.flush_at_close();
      if (hooks.opened) hooks.opened(F);
      done = append_transactions(*reader, F, daily, hooks);
    } catch (const dbase::TableError& e) {
      throw ExportStopped(e.what(), kExitTableUnusable);
    } catch (const platform::RuntimeError& e) {
      throw ExportStopped(e.report(), e.exit_code());
    }
    undo.dismiss();
  }
  reader->close();
  if (hooks.committed) hooks.committed(done);

  out << done.records << " records processed\n";
  out.flush();
  return done;
}

}  // namespace qtxexp
