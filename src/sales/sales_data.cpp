/*
 * Joins the ledger and the scanned tables. covers_of sums what the ledger says for each table.
 * sales_of lists every sale from both sources without counting any twice. rebuilt_ledger writes
 * fresh lines for the tables at hand and keeps the old lines of the others.
 */
#include "sales/sales_data.hpp"

#include <algorithm>
#include <set>

#include "platform/text.hpp"
#include "sales/table_day.hpp"

namespace sales {

LedgerCovers covers_of(const std::vector<ledger::LedgerLine>& lines) {
  LedgerCovers covers;
  for (const ledger::LedgerLine& l : lines) {
    // Keyed by the upcased table name, so lines whose table names differ only in case share one
    // cover.
    LedgerCover& c = covers[platform::upcase(l.table)];
    c.transactions += l.transactions;
    // Keeps the earliest run text seen for the table.
    if (c.first_run.empty() || l.run < c.first_run) c.first_run = l.run;
  }
  return covers;
}

std::vector<Sale> sales_of(const std::vector<ledger::LedgerLine>& lines, const std::vector<ScannedTable>& tables) {
  std::vector<Sale> sales;
  for (const ledger::LedgerLine& l : lines)
    if (const std::optional<Day> day = parse_day(l.day()))
      sales.push_back({*day, l.merchant_id, l.transactions, l.total});
  for (const ScannedTable& t : tables)
    for (const ledger::MerchantTally& m : t.not_in_ledger) sales.push_back({t.day, m.merchant_id, m.transactions, m.total});
  return sales;
}

std::vector<ledger::LedgerLine> rebuilt_ledger(const std::vector<ledger::LedgerLine>& old,
                                               const std::vector<ScannedTable>& tables) {
  std::set<std::string> at_hand;
  for (const ScannedTable& t : tables) at_hand.insert(platform::upcase(t.name));
  std::vector<ledger::LedgerLine> lines;
  for (const ledger::LedgerLine& l : old)
    if (at_hand.count(platform::upcase(l.table)) == 0) lines.push_back(l);
  const LedgerCovers covers = covers_of(old);
  for (const ScannedTable& t : tables) {
    const auto cover = covers.find(platform::upcase(t.name));
    // Keeps the run under which the ledger first named the table; without one, the run is the
    // table's day.
    const std::string run = cover != covers.end() ? cover->second.first_run : day_text(t.day);
    for (const ledger::MerchantTally& m : t.all) lines.push_back({t.name, run, m.merchant_id, m.transactions, m.total});
    // An empty table is still a run's table: the run's merchant ID is in its name.
    if (t.all.empty()) lines.push_back({t.name, run, merchant_of_table_name(t.name), 0, 0});
  }
  // Orders lines by the run's first ten characters, then by table name; the stable sort keeps each
  // table's merchant lines in their order.
  std::stable_sort(lines.begin(), lines.end(), [](const ledger::LedgerLine& a, const ledger::LedgerLine& b) {
    return std::pair{a.run.substr(0, 10), a.table} < std::pair{b.run.substr(0, 10), b.table};
  });
  return lines;
}

}  // namespace sales
