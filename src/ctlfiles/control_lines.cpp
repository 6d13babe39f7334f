/*
 * Shared helpers for the control files: joining paths, reading a bounded number of lines, creating
 * a missing file through save_lines, and a strict int16 parse that falls back to 0.
 */
#include "ctlfiles/control_lines.hpp"

#include <charconv>

#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/text.hpp"
#include "platform/text_file.hpp"

namespace ctlfiles {

std::string control_path(std::string_view dir, std::string_view name) {
  return platform::fixpath(dir) + std::string(name);
}

std::vector<std::string> read_control_lines(std::string_view file, std::size_t needed) {
  platform::TextReader reader(file);
  std::vector<std::string> lines;
  std::string line;
  while (lines.size() < needed && reader.next_line(line, platform::kMaxText)) lines.push_back(line);
  return lines;
}

std::string line_or_empty(const std::vector<std::string>& lines, std::size_t index) {
  return index < lines.size() ? lines[index] : std::string();
}

void create_if_missing(std::string_view file, const std::vector<std::string>& lines,
                       std::optional<mode_t> mode) {
  if (platform::file_exists(file)) return;
  save_lines(file, lines, mode);
}

void save_lines(std::string_view file, const std::vector<std::string>& lines,
                std::optional<mode_t> mode) {
  platform::write_text_lines(file, lines, mode);
}

std::int16_t parse_number_line(std::string_view line) {
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return 0;
  // Trims blanks and tabs at both ends, so " -12\t" becomes "-12"; find_last_not_of cannot fail
  // once first found a non-blank.
  std::string_view text = line.substr(first, line.find_last_not_of(" \t") - first + 1);
  // from_chars takes a minus sign but not a plus.
  if (text.front() == '+') {
    text.remove_prefix(1);
    // A sign right after '+' would slip through from_chars, so "+5" gives 5 while "+-5" and a lone
    // "+" give 0.
    if (text.empty() || text.front() == '+' || text.front() == '-') return 0;
  }
  std::int16_t value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A partial parse or an overflow also gives 0: "12a" stops short of the end, and "40000" is out
  // of range.
  if (err != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

}  // namespace ctlfiles
