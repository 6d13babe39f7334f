/*
 * Recognises table names by their length, ".dbf" suffix and three leading code characters, reads a
 * month and day from the first two codes, and dates them against the header's last update.
 */
#include "sales/table_day.hpp"

#include "ledger/ledger_line.hpp"
#include "platform/text.hpp"
#include "qtxexp/table_name.hpp"

namespace sales {

namespace {

constexpr std::size_t kNameLength = 8;

// The number a code character of a table name stands for.
std::optional<int> code_number(char c) {
  // A linear search of every code number; the character is upper-cased first, so a name's case
  // does not matter.
  for (int n = 0; n <= qtxexp::last_code_number(); ++n)
    if (qtxexp::num_to_code(n) == platform::upcase(c)) return n;
  return std::nullopt;
}

}  // namespace

bool is_export_table_name(std::string_view name) {
  // Twelve characters in all: the eight of the name and four of the suffix.
  return name.size() == kNameLength + 4 && ledger::is_table_file_name(name) && code_number(name[0]) &&
         code_number(name[1]) && code_number(name[2]);
}

std::optional<Day> table_day(std::string_view name, const dbase::UpdateDate& last_update) {
  if (!is_export_table_name(name)) return std::nullopt;
  const int month = *code_number(name[0]), day = *code_number(name[1]);
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  Day d{last_update.year, month, day};
  // Example: last update on 1 January of year Y and a name coding 12 and 31; (12,31) > (1,1), so
  // the day is 31 December of year Y−1.
  if (std::pair{month, day} > std::pair{last_update.month, last_update.day}) --d.year;
  // Checked only after the year is settled, because 29 February depends on it.
  if (d.year < 1 || d.day > days_in_month(d.year, d.month)) return std::nullopt;
  return d;
}

std::string merchant_of_table_name(std::string_view name) {
  // Characters 3 to 7: five characters, with blanks trimmed.
  return platform::trim_blanks(name.substr(3, kNameLength - 3));
}

}  // namespace sales
