/*
 * Tallies one table's transactions per merchant. tally_table opens the table, finds the MER_ID and
 * CK_AMNT fields through tally_fields, starts at record `first`, skips deleted records and passes
 * each record's two texts to SalesTally::add, which keeps one tally per merchant ID.
 */
#include "ledger/table_tally.hpp"

#include "dbase/record_reader.hpp"
#include "dbase/table_error.hpp"

namespace ledger {

bool SalesTally::add(std::string_view merchant_id, std::string_view amount) {
  MerchantTally* tally = nullptr;
  // A linear search by exact ID; new merchants are appended, so tallies stay in first-seen order.
  for (MerchantTally& m : merchants_)
    if (m.merchant_id == merchant_id) tally = &m;
  if (tally == nullptr) tally = &merchants_.emplace_back(MerchantTally{std::string(merchant_id), 0, 0});
  // Counted even when the amount is not a number, which leaves the total as it was and makes add
  // return false.
  ++tally->transactions;
  const std::optional<Cents> cents = amount_in_cents(amount);
  if (cents) tally->total += *cents;
  return cents.has_value();
}

std::optional<TallyFields> tally_fields(const dbase::RecordReader& table) {
  const std::optional<std::size_t> merchant = table.find_field("MER_ID"), amount = table.find_field("CK_AMNT");
  if (!merchant || !amount) return std::nullopt;
  return TallyFields{*merchant, *amount};
}

std::vector<MerchantTally> tally_table(std::string_view dos_name, std::uint32_t first) {
  dbase::RecordReader table(dos_name);
  const std::optional<TallyFields> fields = tally_fields(table);
  // Either field missing throws, naming the table.
  if (!fields) throw dbase::TableError(table.file_name() + " has no MER_ID or no CK_AMNT field");
  SalesTally tally;
  table.start_at(first);
  std::string_view record;
  while (table.next(record)) {
    if (dbase::is_deleted(record)) continue;
    tally.add(table.text(record, fields->merchant), table.text(record, fields->amount));
  }
  return tally.merchants();
}

}  // namespace ledger
