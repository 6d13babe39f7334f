#pragma once
// The day of a transaction table in the DBF folder. qtxexp names a table by
// the month and day of its run (one character each, as table_name.hpp codes
// them), the run's number of the day and the merchant ID; the year is not
// in the name, but the header's date of last update is the run's date.
#include <optional>
#include <string>
#include <string_view>

#include "dbase/dbf_format.hpp"
#include "sales/calendar.hpp"

namespace sales {

// Whether `name` is a name qtxexp gives a table: three codes, five more
// characters and ".dbf" in any case.
bool is_export_table_name(std::string_view name);

// The table's day: the month and day of its name, in the year of its last
// update (the year before when that update came earlier in the year, as a
// run just after midnight on New Year's Day leaves it). Nothing when the
// name does not code a real month and day.
std::optional<Day> table_day(std::string_view name, const dbase::UpdateDate& last_update);

// The merchant ID in a table's name (its characters 4 to 8).
std::string merchant_of_table_name(std::string_view name);

}  // namespace sales
