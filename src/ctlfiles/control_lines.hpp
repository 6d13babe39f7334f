#pragma once
// The common ground of the three control files: one value per line, CR LF
// after each, a value known only by its line number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace ctlfiles {

// Which program saves a control file: the editor shows (and so normalises)
// path lines that the installer only writes back as read, and the two create
// different defaults for QTXSEND.CTL.
enum class Writer { Editor, Installer };

// dir (with its separator added when missing) + name.
std::string control_path(std::string_view dir, std::string_view name);

// The first `needed` lines of a text file, each cut to 255 characters; lines
// the file does not have are absent from the result (so the caller can tell
// a missing line from an empty one). Lines after them are not read.
std::vector<std::string> read_control_lines(std::string_view file, std::size_t needed);

// The line at `index`, or "" when the file has fewer lines.
std::string line_or_empty(const std::vector<std::string>& lines, std::size_t index);

// The order of a file's text lines, as members of its values: the order is
// the format, so each file states it once and reading and writing follow it.
template <typename Values, std::size_t N>
using LineOrder = std::array<std::string Values::*, N>;

// The values as lines, in the file's order.
template <typename Values, std::size_t N>
std::vector<std::string> lines_in_order(const Values& values, const LineOrder<Values, N>& order) {
  std::vector<std::string> lines;
  lines.reserve(N);
  for (std::string Values::*member : order) lines.push_back(values.*member);
  return lines;
}

// The values read from the first N lines of `file`; missing lines read empty.
template <typename Values, std::size_t N>
Values read_in_order(std::string_view file, const LineOrder<Values, N>& order) {
  const std::vector<std::string> lines = read_control_lines(file, N);
  Values values;
  for (std::size_t i = 0; i < N; ++i) values.*order[i] = line_or_empty(lines, i);
  return values;
}

// Creates `file` with `lines` when no file of that name exists; an existing
// file is left alone.
void create_if_missing(std::string_view file, const std::vector<std::string>& lines,
                       std::optional<mode_t> mode = std::nullopt);

// Rewrites `file` from `lines` (atomically, keeping its permissions unless
// `mode` says otherwise).
void save_lines(std::string_view file, const std::vector<std::string>& lines,
                std::optional<mode_t> mode = std::nullopt);

// A number line: an optional sign and decimal digits, blanks or tabs around
// them. Anything else, or a value outside -32768..32767, reads as 0.
std::int16_t parse_number_line(std::string_view line);

}  // namespace ctlfiles
