#include "qtxexp/linux_paths.hpp"

#include <algorithm>

#include "platform/shown_path.hpp"

namespace qtxexp {

namespace {

// Where a path that starts at `from` ends: file names of the QTX and DBF
// directories hold no blanks, quotes, commas, semicolons or parentheses,
// and a colon or full stop after the name belongs to the sentence.
std::size_t path_end(std::string_view line, std::size_t from) {
  std::size_t end = line.find_first_of(" \t\"',;()", from);
  if (end == std::string_view::npos) end = line.size();
  while (end > from + 1 && (line[end - 1] == ':' || line[end - 1] == '.')) --end;
  return std::max(end, from + 1);
}

// The first place from `at` on where a path of one of the folders begins a
// word.
std::size_t next_path(std::string_view line, std::size_t at, const std::vector<std::string>& dos_folders) {
  std::size_t first = std::string_view::npos;
  for (const std::string& folder : dos_folders) {
    if (folder.empty() || platform::linux_path(folder) == folder) continue;
    for (std::size_t f = line.find(folder, at); f != std::string_view::npos; f = line.find(folder, f + 1)) {
      if (f == 0 || std::string_view(" \t(\"'").find(line[f - 1]) != std::string_view::npos) {
        first = std::min(first, f);
        break;
      }
    }
  }
  return first;
}

}  // namespace

std::string add_linux_paths(std::string_view line, const std::vector<std::string>& dos_folders) {
  std::string out;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t found = next_path(line, at, dos_folders);
    if (found == std::string_view::npos) break;
    const std::size_t end = path_end(line, found);
    out.append(line.substr(at, end - at));
    at = end;
    // A message that gives the Linux path itself keeps it.
    if (line.substr(end, 3) == " (/") continue;
    const std::string host = platform::linux_path(line.substr(found, end - found));
    const bool in_parentheses = found > 0 && line[found - 1] == '(' && end < line.size() && line[end] == ')';
    out += in_parentheses ? ", " + host : " (" + host + ")";
  }
  out.append(line.substr(at));
  return out;
}

LinuxPathsStream::LinuxPathsStream(std::ostream& target, std::vector<std::string> dos_folders)
    : std::ostream(nullptr), buffer_(target, std::move(dos_folders)) {
  rdbuf(&buffer_);
}

LinuxPathsStream::~LinuxPathsStream() { buffer_.finish(); }

void LinuxPathsStream::Buffer::finish() {
  if (!line_.empty()) target_ << add_linux_paths(line_, folders_);
  line_.clear();
  target_.flush();
}

LinuxPathsStream::Buffer::int_type LinuxPathsStream::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (traits_type::to_char_type(c) == '\n') {
    target_ << add_linux_paths(line_, folders_) << '\n';
    line_.clear();
  } else {
    line_ += traits_type::to_char_type(c);
  }
  return c;
}

// A flush passes on what is whole; a line waits for its end.
int LinuxPathsStream::Buffer::sync() {
  target_.flush();
  return 0;
}

}  // namespace qtxexp
