/*
 * Appends each transaction line of daily.txt as one record of the day's table, then hands what was
 * read to the commit hook and consumes daily.txt. process_to opens the reader and the table in one
 * scope, and append_transactions resolves every field index before it writes one record per
 * non-empty line. Any ExportStopped, table error or run-time error raised before the table closes
 * runs undo, which rolls the table back and deletes a table copied for the run, and then leaves as
 * ExportStopped. The committed hook, the count message and consume_daily come only after that
 * scope, in that order.
 */
#include "export/process_to.hpp"

#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include "dbase/field_values.hpp"
#include "dbase/table.hpp"
#include "dbase/table_error.hpp"
#include "export/daily_consumed.hpp"
#include "export/daily_reader.hpp"
#include "export/export_stopped.hpp"
#include "export/stop_signals.hpp"
#include "export/transaction_table.hpp"
#include "platform/clock.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"

namespace qtxexp {

namespace {

// Looks up every field the export fills before the first record is
// written, so a table that lacks one is refused whole.
struct FieldIndexes {
  std::array<std::size_t, kLineFields> line{};
  std::array<bool, kLineFields> is_date{};
  std::size_t sys1 = 0, sys2 = 0;
};

FieldIndexes resolve_fields(const dbase::Table& table) {
  FieldIndexes idx;
  for (std::size_t i = 0; i < kLineFields; ++i) {
    idx.line[i] = table.field_index(kTransactionFields[i].name);
    // Only 'D' fields go through dbase_date; every other field is stored as read.
    idx.is_date[i] = kTransactionFields[i].type == 'D';
  }
  idx.sys1 = table.field_index("SYS1");
  idx.sys2 = table.field_index("SYS2");
  return idx;
}

std::uint32_t append_transactions(DailyReader& daily, dbase::Table& F, const std::string& txtfile,
                                  const AppendHooks& hooks) {
  FieldIndexes idx = resolve_fields(F);
  // Read once, so every date of one run is completed with the same year even when the run passes
  // midnight on New Year's Eve.
  const int run_year = platform::now().year;
  daily.skip_line();
  std::uint32_t recordcount = 0;
  for (;;) {
    // Skipped before the end test, so empty lines at the end of the file end the loop instead of
    // starting a record.
    daily.skip_empty_lines();
    if (daily.at_end()) break;
    // Checked between records, never inside one.
    throw_if_stop_requested();
    // Taken before the fields are read, because a value may run across line ends; a warning then
    // names the line where the transaction began.
    const std::size_t line = daily.line_number();
    ++recordcount;
    F.Append();
    F.Blank();
    for (std::size_t i = 0; i < kLineFields; ++i) {
      std::string_view value = daily.get_next_fld();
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
        *hooks.warnings << "Warning: " << txtfile << " line " << line << ": " << kTransactionFields[i].name
                        << " \"" << value << "\" is not a date; stored blank\n";
    }
    F.FieldPut(idx.sys1, "");
    F.FieldPut(idx.sys2, "");
    // Drops any fields past kLineFields and the line end, so the next transaction starts on a
    // fresh line.
    daily.skip_line();
    F.PutRec(F.RecNo());
  }
  // A stop that arrives after the last record still rolls back, because the table is complete only
  // once Close returns.
  throw_if_stop_requested();
  F.Close();
  return recordcount;
}

}  // namespace

std::uint32_t process_to(std::string_view fname, std::string_view xtrn_path, std::ostream& out,
                         TableOrigin origin, const AppendHooks& hooks) {
  std::string txtfile = std::string(xtrn_path) + "daily.txt";
  // Kept outside the table's scope so that the reader and its open file outlive the table, for
  // read() and consume_daily.
  std::optional<DailyReader> daily;

  std::uint32_t recordcount = 0;
  {
    dbase::Table F;
    // A copied table is removed under the name fname + ".DBF".
    auto undo = [&] {
      F.roll_back();
      if (origin == TableOrigin::CopiedForRun) platform::delete_file(std::string(fname) + ".DBF");
    };
    try {
      // Opened inside the try, so a daily.txt that cannot be opened goes through the same undo as
      // a table failure.
      daily.emplace(txtfile);
      F.Init(fname);
      F.Open();
      if (hooks.opened) hooks.opened(F);
      recordcount = append_transactions(*daily, F, txtfile, hooks);
    } catch (const ExportStopped&) {
      undo();
      throw;
    } catch (const dbase::TableError& e) {
      undo();
      throw ExportStopped(e.what(), kExitTableUnusable);
    } catch (const platform::RuntimeError& e) {
      undo();
      throw ExportStopped(e.report(), e.code());
    }
  }
  const DailyRead read = daily->read();
  // The journal is marked committed here, before daily.txt is touched; a kill after this point is
  // finished forward by the next run.
  if (hooks.committed) hooks.committed(read);

  out << recordcount << " records processed\n";
  out.flush();
  // Given the open descriptor, so it works on the file this run actually read.
  consume_daily(txtfile, read, daily->fd());
  daily->close();
  return recordcount;
}

}  // namespace qtxexp
