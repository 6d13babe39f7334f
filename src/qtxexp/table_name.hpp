#pragma once
// The name of the day's table: month, day and the day's sequence number,
// one character each, then the merchant identifier (CP1XXXXX for the first
// run of 25 December). The sequence lives in daily.seq.
#include <optional>
#include <string>
#include <string_view>

#include "ctlfiles/export_settings.hpp"
#include "platform/text_file.hpp"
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

// daily.seq's two lines: the day's last sequence number and its date.
struct DaySequence {
  int number = 0;
  std::string date;  // MM/DD/YY
};

struct DayTable {
  std::string dbfname;    // dbf_path + the table name, without extension
  DaySequence sequence;   // daily.seq once the run has stored its records
};

// The run's table: the next sequence number of the day after the one in
// xtrn_path + "daily.seq". Nothing is written: a run advances daily.seq
// only with its records (write_sequence, inside the run's commit), so a
// run that stops uses up no name. No code for the number: ExportStopped.
// A first line that is not a 16-bit number is a run-time error naming the
// file.
DayTable get_fname(const ctlfiles::ExportSettings& settings);

// Replaces daily.seq whole with `sequence` (a new file is the owner's
// alone; an existing one keeps its mode). Its bytes are flushed; the QTX
// folder that holds its new name is flushed when `folder` says so (the run
// journal's finish flushes it once for all its changes there).
void write_sequence(const ctlfiles::ExportSettings& settings, const DaySequence& sequence,
                    platform::FolderFlush folder = platform::FolderFlush::Now);

// Whether `sequence` (read from a file: the run journal) is one a run
// writes: a number that has a code, and a date as daily.seq holds it.
bool is_day_sequence(const DaySequence& sequence);

// Whether `dos_name` is a table a run can make under these settings: in the
// DBF directory, named by three codes and the merchant identifier, with the
// extension ".dbf" in any case. A name read from a file (the run journal) is
// trusted only then.
bool is_table_of(const ctlfiles::ExportSettings& settings, std::string_view dos_name);

}  // namespace qtxexp
