#include "dbase/field_values.hpp"

#include <cstring>

namespace dbase {

namespace {
// A piece of a text by position, empty past its end (Pascal's Copy).
std::string_view piece(std::string_view text, std::size_t from, std::size_t count) {
  if (from >= text.size()) return {};
  return text.substr(from, count);
}
}  // namespace

// Kept out of line on purpose: inlined into a loop over fields, the copies
// become string instructions that are slow for the short lengths of fields.
void put_text(char* field, std::size_t width, std::string_view text) {
  std::size_t n = text.size() < width ? text.size() : width;
  if (n != 0) std::memcpy(field, text.data(), n);
  std::memset(field + n, ' ', width - n);
}

std::string dbase_date(std::string_view mm_dd_yy) {
  if (mm_dd_yy.find_first_not_of(' ') == std::string_view::npos) return std::string(8, ' ');
  std::string out = "19";
  out += piece(mm_dd_yy, 6, 2);
  out += piece(mm_dd_yy, 0, 2);
  out += piece(mm_dd_yy, 3, 2);
  return out;
}

}  // namespace dbase
