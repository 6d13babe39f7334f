/*
 * Writes demo sales into a data root. For each of the fourteen days before today it makes ledger
 * lines, one for each merchant who sold that day. For the last three of those days it also writes
 * a DBF table with one record per sale. Merchants come from the vendor file, prices from kPrices
 * and callers from kCallers, all picked by a seeded Sequence, so the same draws in the same order
 * give the same sales. The ledger is replaced once, at the end, with every day's lines.
 */
#include "sales/demo_sales.hpp"

#include <cstdio>
#include <vector>

#include "catalogue/vendor_file.hpp"
#include "ctlfiles/export_settings.hpp"
#include "dbase/table.hpp"
#include "ledger/ledger_file.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/text_file.hpp"
#include "qtxexp/table_name.hpp"
#include "sales/calendar.hpp"

namespace sales {

namespace {

// Days counted back from yesterday; the last kDaysAtHand of them also get a table in the DBF
// folder.
constexpr int kDays = 14;
constexpr int kDaysAtHand = 3;

// What callers buy of each demo vendor, by its place in the vendor file.
const std::vector<std::vector<const char*>> kPrices = {
    {"8.95", "24.50", "5.25", "31.00"},
    {"29.99", "9.99", "14.50"},
    {"15.00", "25.00"},
};

struct Caller {
  const char *first, *last, *city;
};
const Caller kCallers[] = {{"Anna", "Reed", "Portsmouth"}, {"Sam", "Ortiz", "Dover"},  {"Lee", "Park", "Keene"},
                           {"Kim", "Brooks", "Concord"},   {"Ray", "Dunn", "Nashua"}, {"Ida", "Moss", "Exeter"}};

// The same fortnight on every run: a small generator of our own.
struct Sequence {
  unsigned state;
  // A linear congruential step; the result takes the state's upper bits, reduced to 0 through
  // below - 1.
  unsigned next(unsigned below) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % below;
  }
};

std::string two_digits(int n) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", n % 100);
  return text;
}

}  // namespace

void make_demo_sales(const std::string& korvdir, std::string_view qtx_template) {
  const ctlfiles::ExportSettingsRead read = ctlfiles::read_export_settings(korvdir + "qtx.ctl");
  // Without a readable qtx.ctl, nothing at all is written.
  if (read.status != ctlfiles::ExportSettingsStatus::Ok) return;
  const std::string& dbf_path = read.settings.dbf_path;
  std::vector<std::string> merchants;
  catalogue::VendorFile vendors = catalogue::VendorFile::open(korvdir);
  // Merchants are taken from vendor record 1 on, at most one per row of kPrices, so that index v
  // below also picks that merchant's prices.
  for (std::size_t n = 1; n < vendors.count() && merchants.size() < kPrices.size(); ++n)
    merchants.push_back(vendors.read(n).merchantID);
  vendors.close();

  const platform::DateTime now = platform::now();
  const std::int64_t today = day_number(Day{now.year, now.month, now.day});
  // Each next() advances the state, so adding, removing or moving a draw changes every sale that
  // comes after it.
  Sequence random{20241225u};
  std::vector<ledger::LedgerLine> lines;
  int transaction = 100;
  for (int back = kDays; back >= 1; --back) {
    const Day day = day_of_number(today - back);
    // The table's name is the month's code, the day's code and '1', then the run's merchant ID and
    // ".dbf".
    const std::string name = std::string{*qtxexp::num_to_code(day.month), *qtxexp::num_to_code(day.day), '1'} +
                             read.settings.mer_id + ".dbf";
    const bool at_hand = back <= kDaysAtHand;
    dbase::Table table;
    if (at_hand) {
      // Each table at hand starts as a copy of the template bytes, with permissions for its owner
      // only.
      platform::replace_file(dbf_path + name, qtx_template, 0600);
      // Init is given the path with the name cut to its first eight characters.
      table.Init(dbf_path + name.substr(0, 8));
      table.Open();
    }
    for (std::size_t v = 0; v < merchants.size(); ++v) {
      // Weekends sell more.
      const bool weekend = ((day_number(day) + 3) % 7 + 7) % 7 >= 5;
      // Zero to six sales on a weekend day, zero to four on other days.
      const unsigned count = random.next(weekend ? 7 : 5);
      ledger::LedgerLine line{name, day_text(day) + " 23:45:00", merchants[v], 0, 0};
      for (unsigned i = 0; i < count; ++i) {
        const char* price = kPrices[v][random.next(static_cast<unsigned>(kPrices[v].size()))];
        ++line.transactions;
        // A price that does not parse adds nothing to the total.
        line.total += ledger::amount_in_cents(price).value_or(0);
        // Older days only go into the ledger: no record, and no caller drawn, so they use fewer
        // draws.
        if (!at_hand) continue;
        const Caller& c = kCallers[random.next(6)];
        table.Append();
        table.Blank();
        const std::string date = dbase_day_text(day);
        for (const auto& [field, value] :
             std::vector<std::pair<const char*, std::string>>{
                 {"MER_ID", merchants[v]}, {"SUB_ID", "01"}, {"WA_ID", "WA1"},
                 {"TRANS_ID", "T" + std::to_string(++transaction)}, {"ENTRY_DATE", date}, {"TYPE_ACCT", "C"},
                 {"F_NAME1", c.first}, {"L_NAME1", c.last}, {"ADDRESS", "1 Demo Street"}, {"CITY", c.city},
                 {"STATE", "NH"}, {"ZIPCODE", "03801"}, {"PHONE", "603-555-01" + two_digits(transaction)},
                 {"AUTH_NAME", std::string(c.first) + " " + c.last}, {"CK_DATE", date},
                 {"CK_NUMBER", std::to_string(1000 + transaction)}, {"CK_AMNT", price}, {"CK_ABA", "011000015"},
                 {"CK_ACCT", "DEMO0000" + two_digits(transaction)}, {"CK_VERIFY", "Y"}, {"CK_GUAR", "Y"},
                 {"ENTERED_BY", "DS"}})
          table.FieldPut(field, value);
        // Writes the blanked and filled record back at its own record number.
        table.PutRec(table.RecNo());
      }
      // As an export run writes them: a line for each merchant sold for,
      // and one of none on a day without a sale.
      if (line.transactions > 0) lines.push_back(line);
    }
    // If no merchant sold that day, no line for this table was pushed, so a zero line under the
    // run's own merchant ID stands for the day.
    if (lines.empty() || lines.back().table != name) lines.push_back({name, day_text(day) + " 23:45:00", read.settings.mer_id, 0, 0});
    if (at_hand) table.Close();
  }
  ledger::replace_ledger(korvdir + std::string(ledger::kLedgerFileName), ledger::ledger_text(lines));
}

}  // namespace sales
