/*
 * Case folding, comparison, cutting, centring and trimming of code page 437 texts, each working
 * byte by byte, with case going through the inline upcase.
 */
#include "platform/text.hpp"

namespace platform {

std::string upcase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upcase(c);
  return out;
}

bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upcase(a[i]) != upcase(b[i])) return false;
  return true;
}

std::string cut(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, limit));
}

std::string centred(std::string_view text, std::size_t width) {
  std::string out;
  // For "AB" in width 7: (7 - 2) / 2 = 2 blanks go before it, and the resize adds the 3 after it.
  if (text.size() < width) out.assign((width - text.size()) / 2, ' ');
  out += text;
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

std::string trim_blanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // An empty text, or one of blanks only, gives "".
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace platform
