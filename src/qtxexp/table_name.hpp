#pragma once
// The name of the day's table: month, day and the day's sequence number,
// one character each, then the merchant identifier (CP1XXXXX for the first
// run of 25 December). The sequence lives in daily.seq.
#include <optional>
#include <string>
#include <string_view>

#include "ctlfiles/export_settings.hpp"
#include "platform/clock.hpp"

namespace qtxexp {

// The one-character code of a number: 0 to 9 as digits, 10 to 35 as the
// letters A to Z. The letters run out at 35, so the 36th and later runs of
// a day take characters that DOS also accepts in file names and that mean
// nothing to a shell inside a name: _ - @ # ~ ^ % { } (runs 36 to 44).
// Beyond those (and below 0) there is no code.
std::optional<char> num_to_code(int n);

// The highest number that has a code.
int last_code_number();

// A date as daily.seq holds it: MM/DD/YY.
std::string seq_date(const platform::DateTime& day);

// Advances the day's sequence in xtrn_path + "daily.seq" and returns
// dbf_path + the table name (without extension). The sequence file is
// rewritten only when the new number has a code; otherwise ExportStopped
// and nothing is changed. A first line that is not a 16-bit number is a
// run-time error naming the file.
std::string get_fname(const ctlfiles::ExportSettings& settings);

// Whether `dos_name` is a table a run can make under these settings: in the
// DBF directory, named by three codes and the merchant identifier, with the
// extension ".dbf" in any case. A name read from a file (the run journal) is
// trusted only then.
bool is_table_of(const ctlfiles::ExportSettings& settings, std::string_view dos_name);

}  // namespace qtxexp
