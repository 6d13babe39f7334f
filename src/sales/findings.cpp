/*
 * Gathers what a sysop must check and turns it into text lines. Ledger and file problems are
 * stored as finished lines. Table problems are kept per table as record numbers and are only
 * worded in lines(). begin_table must come before each table's checks, because those checks file
 * their results under the table begun last. Transaction IDs go through one shared TransactionIds,
 * so a repeat is caught across tables as well as within one.
 */
#include "sales/findings.hpp"

#include <algorithm>

namespace sales {

namespace {

// Record numbers as a sysop reads them: all of a few, the first of many.
constexpr std::size_t kNumbersShown = 10;

// One record gives "record 7". Twelve records give "12 records: ", the first ten numbers, then "
// and 2 more". Callers pass only non-empty lists.
std::string record_list(const std::vector<std::uint32_t>& records) {
  if (records.size() == 1) return "record " + std::to_string(records.front());
  std::string out = std::to_string(records.size()) + " records: ";
  for (std::size_t i = 0; i < records.size() && i < kNumbersShown; ++i)
    out += (i == 0 ? "" : ", ") + std::to_string(records[i]);
  if (records.size() > kNumbersShown) out += " and " + std::to_string(records.size() - kNumbersShown) + " more";
  return out;
}

}  // namespace

void Findings::damaged_ledger_line(const std::string& ledger, std::size_t line, const std::string& reason) {
  ledger_lines_.push_back(ledger + ":" + std::to_string(line) + ": not a ledger line (" + reason + "); not counted");
}

void Findings::about_file(const std::string& file, const std::string& what) {
  file_lines_.push_back(file + ": " + what);
}

std::uint32_t Findings::begin_table(const std::string& file_name, std::uint32_t records) {
  // Makes room in the shared ID set for this table's IDs ahead of the calls that add them.
  ids_.reserve(records);
  tables_.push_back({file_name, {}, {}, {}});
  return static_cast<std::uint32_t>(tables_.size() - 1);
}

void Findings::transaction_id(std::string_view id, std::uint32_t record) {
  // An empty or all-blank ID is never noted, so blank IDs can never count as doubled.
  if (id.find_first_not_of(' ') == std::string_view::npos) return;
  const Place here{static_cast<std::uint32_t>(tables_.size() - 1), record};
  bool seen_before = false;
  // note returns the place where the ID was first seen and sets seen_before on a repeat; every
  // repeat is filed under that first place.
  const Place first = ids_.note(id, here, seen_before);
  if (seen_before) doubled_[{first.table, first.record}].push_back(here);
}

void Findings::amount_not_a_number(std::uint32_t record) { tables_.back().not_amounts.push_back(record); }

void Findings::entry_date_not_the_day(std::uint32_t record, const std::string& day) {
  tables_.back().wrong_days.push_back(record);
  // Each call overwrites the table's day, so lines() shows the day given last.
  tables_.back().day = day;
}

bool Findings::empty() const {
  return ledger_lines_.empty() && file_lines_.empty() && doubled_.empty() &&
         std::all_of(tables_.begin(), tables_.end(),
                     [](const TableFindings& t) { return t.not_amounts.empty() && t.wrong_days.empty(); });
}

std::vector<std::string> Findings::lines() const {
  std::vector<std::string> out = ledger_lines_;
  out.insert(out.end(), file_lines_.begin(), file_lines_.end());
  for (const TableFindings& t : tables_) {
    if (!t.not_amounts.empty()) out.push_back(t.name + ": CK_AMNT is not an amount in " + record_list(t.not_amounts));
    if (!t.wrong_days.empty())
      out.push_back(t.name + ": ENTRY_DATE is not the table's day (" + t.day + ") in " + record_list(t.wrong_days));
  }
  // By where each ID was first seen, so the lines follow the tables' order.
  for (const auto& [first, later] : doubled_) {
    // Tables are named through the index that begin_table returned.
    auto place = [&](const Place& p) { return tables_[p.table].name + " record " + std::to_string(p.record); };
    // For example, an ID first seen at one record and then at two more places gives "in 3 places",
    // then the first place, ", " and the second, " and " and the third.
    std::string line = "TRANS_ID in " + std::to_string(later.size() + 1) + " places (a caller charged twice?): " +
                       place({first.first, first.second});
    for (std::size_t i = 0; i < later.size(); ++i) line += (i + 1 == later.size() ? " and " : ", ") + place(later[i]);
    out.push_back(line);
  }
  return out;
}

}  // namespace sales
