#include "sales/table_scan.hpp"

#include <optional>

#include "dbase/record_reader.hpp"
#include "dbase/table_error.hpp"
#include "platform/dir_entries.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"
#include "sales/table_day.hpp"

namespace sales {

namespace {

struct Fields {
  ledger::TallyFields tally;
  std::optional<std::size_t> trans_id, entry_date;
};

// The records of one open table, into `table` and the findings.
void read_records(dbase::RecordReader& reader, const Fields& fields, std::uint64_t covered, ScannedTable& table,
                  Findings& findings) {
  const std::uint32_t count = reader.header().record_count;
  // The ledger's lines count the records the runs it knows appended, which
  // are the last ones; those before were stored before the ledger knew.
  const std::uint64_t not_covered = covered < count ? count - covered : 0;
  const std::string day = dbase_day_text(table.day);
  ledger::SalesTally all, not_in_ledger;
  std::string_view record;
  while (reader.next(record)) {
    if (dbase::is_deleted(record)) continue;
    const std::uint32_t n = reader.number();
    const std::string_view merchant = reader.text(record, fields.tally.merchant);
    const std::string_view amount = reader.text(record, fields.tally.amount);
    if (!all.add(merchant, amount)) findings.amount_not_a_number(n);
    if (n <= not_covered) not_in_ledger.add(merchant, amount);
    if (fields.trans_id) findings.transaction_id(reader.text(record, *fields.trans_id), n);
    if (fields.entry_date && reader.text(record, *fields.entry_date) != day)
      findings.entry_date_not_the_day(n, day_text(table.day));
  }
  table.all = all.merchants();
  table.not_in_ledger = not_in_ledger.merchants();
}

}  // namespace

std::vector<ScannedTable> scan_tables(const std::string& dbf_dir, const LedgerCovers& covers, Findings& findings) {
  std::vector<ScannedTable> tables;
  for (const std::string& name : platform::entry_names(dbf_dir)) {
    if (!is_export_table_name(name)) continue;
    const auto cover = covers.find(platform::upcase(name));
    try {
      dbase::RecordReader reader(dbf_dir + name);
      // The day of the run the ledger names; else the one the name and the
      // header tell.
      std::optional<Day> day;
      if (cover != covers.end()) day = parse_day(std::string_view(cover->second.first_run).substr(0, 10));
      if (!day) day = table_day(name, reader.header().last_update);
      if (!day) continue;  // no month and day in its name: not a table qtxexp made
      const std::optional<ledger::TallyFields> tally = ledger::tally_fields(reader);
      if (!tally) {
        findings.about_file(name, "not a transaction table (no MER_ID or no CK_AMNT field); not counted");
        continue;
      }
      const Fields fields{*tally, reader.find_field("TRANS_ID"), reader.find_field("ENTRY_DATE")};
      ScannedTable table{name, *day, {}, {}};
      findings.begin_table(name, reader.header().record_count);
      read_records(reader, fields, cover == covers.end() ? 0 : cover->second.transactions, table, findings);
      tables.push_back(std::move(table));
    } catch (const platform::RuntimeError& e) {
      findings.about_file(name, std::string("cannot be read (") + e.what() + "); not counted");
    } catch (const dbase::TableError& e) {
      findings.about_file(name, std::string(e.what()) + "; not counted");
    }
  }
  return tables;
}

}  // namespace sales
