/*
 * Names the day's dBase table and keeps daily.seq, the count of the day's runs. get_fname reads
 * daily.seq and takes the next sequence number when its date is today. It then makes month, day
 * and sequence one character each through num_to_code. write_sequence replaces daily.seq with the
 * sequence that get_fname returned. is_day_sequence and is_table_of check values read back from a
 * file against the same codes and settings.
 */
#include "qtxexp/table_name.hpp"

#include <charconv>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <string_view>

#include "qtxexp/export_stopped.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"
#include "platform/text_file.hpp"

namespace qtxexp {

namespace {

// The codes after Z, in order: number 36 is '_' and 44 is '}'.
constexpr std::string_view kExtraCodes = "_-@#~^%{}";
// The number that Z codes; last_code_number adds the extra codes to it, giving 44.
constexpr int kLetterEnd = 35;

// The code of a bad number read from a text file, as DOS programs report it.
constexpr int kInvalidNumericFormat = 106;

// Reads a signed 16-bit number after trimming blanks, allowing one leading plus, which from_chars
// itself rejects. Empty text, a lone plus, trailing text or an out-of-range value all fail with
// code 106.
int parse_sequence(const std::string& line, const std::string& file) {
  std::string text = platform::trim_blanks(line);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  std::int16_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last)
    throw platform::RuntimeError(kInvalidNumericFormat, file, "Invalid numeric format");
  return value;
}

}  // namespace

std::optional<char> num_to_code(int n) {
  if (n < 0 || n > last_code_number()) return std::nullopt;
  if (n <= 9) return static_cast<char>('0' + n);
  // Letters follow ASCII: 10 + 55 is 65, which is 'A', and 35 gives 'Z'.
  if (n <= kLetterEnd) return static_cast<char>(n + 55);
  return kExtraCodes[static_cast<std::size_t>(n - kLetterEnd - 1)];
}

int last_code_number() { return kLetterEnd + static_cast<int>(kExtraCodes.size()); }

std::string seq_date(const platform::DateTime& day) {
  char text[16];
  // % 100 cuts each field to two digits, so 2025 gives 25.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", day.month % 100, day.day % 100, day.year % 100);
  return text;
}

DayTable get_fname(const ctlfiles::ExportSettings& settings) {
  platform::DateTime today = platform::now();
  std::string T = seq_date(today);
  std::string seqfile = settings.xtrn_path + "daily.seq";

  int S = 1;
  // The returned sequence carries today's date, whatever daily.seq held.
  std::string D = T;
  if (platform::file_exists(seqfile)) {
    platform::TextReader reader(seqfile);
    std::string line1, line2;
    // A missing line reads as empty. An empty first line fails to parse, and an empty second line
    // never matches today.
    if (!reader.next_line(line1)) line1.clear();
    int last = parse_sequence(line1, seqfile);
    if (!reader.next_line(line2)) line2.clear();
    // A file holding 3 and today's date gives run 4. When the dates differ, or there is no file,
    // the run is 1. A last value of 44 gives 45, which has no code.
    if (line2 == T) S = last + 1;
  }

  std::optional<char> seq_code = num_to_code(S);
  if (!seq_code)
    throw ExportStopped("No table name left for run " + std::to_string(S) + " of " + T + " (" +
                            std::to_string(last_code_number()) + " runs a day at most; " + seqfile +
                            " holds the count)",
                        kExitNoNameLeft);
  // Month (1 to 12) and day (1 to 31) of a real date have codes, so only seq_code is checked.
  // December 25 gives 'C' (12 + 55) and 'P' (25 + 55).
  return DayTable{settings.dbf_path + *num_to_code(today.month) + *num_to_code(today.day) + *seq_code + settings.mer_id,
                  DaySequence{S, D}};
}

void write_sequence(const ctlfiles::ExportSettings& settings, const DaySequence& sequence,
                    platform::FolderFlush folder) {
  // Replaced, never written through a link: the QTX folder may be shared.
  platform::replace_file(settings.xtrn_path + "daily.seq",
                         platform::join_crlf({std::to_string(sequence.number), sequence.date}), std::nullopt, 0600,
                         platform::AtLink::Refuse, folder);
}

bool is_day_sequence(const DaySequence& sequence) {
  // Accepts 1 to 44, the numbers that get_fname can hand out.
  if (sequence.number < 1 || sequence.number > last_code_number()) return false;
  const std::string& d = sequence.date;
  // Checks only the MM/DD/YY shape, not whether month or day are in range.
  if (d.size() != 8 || d[2] != '/' || d[5] != '/') return false;
  for (const char c : {d[0], d[1], d[3], d[4], d[6], d[7]})
    if (c < '0' || c > '9') return false;
  return true;
}

bool is_table_of(const ctlfiles::ExportSettings& settings, std::string_view dos_name) {
  const std::string_view dir = settings.dbf_path, mer_id = settings.mer_id;
  constexpr std::size_t kCodes = 3;
  constexpr std::string_view kExtension = ".dbf";
  // The directory prefix must match exactly, case included; only the extension ignores case.
  if (dos_name.substr(0, dir.size()) != dir) return false;
  std::string_view name = dos_name.substr(dir.size());
  // For example, with mer_id XXXXX the name must be 3 + 5 + 4 = 12 characters.
  if (name.size() != kCodes + mer_id.size() + kExtension.size()) return false;
  for (std::size_t i = 0; i < kCodes; ++i) {
    bool coded = false;
    // Each of the three characters must equal the code of some number from 0 to 44.
    for (int n = 0; n <= last_code_number() && !coded; ++n) coded = num_to_code(n) == name[i];
    if (!coded) return false;
  }
  if (name.substr(kCodes, mer_id.size()) != mer_id) return false;
  if (!platform::equal_nocase(name.substr(kCodes + mer_id.size()), kExtension)) return false;
  // A merchant identifier that holds a separator or a dot pair would lead out of the folder.
  return name.find_first_of("\\/") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace qtxexp
