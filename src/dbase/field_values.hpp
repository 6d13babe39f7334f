#pragma once
// How texts are stored into the fields of a record.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace dbase {

// Left-aligned, filled with blanks to `width`, cut at `width`.
inline void put_text(char* field, std::size_t width, std::string_view text) {
  std::size_t n = text.size() < width ? text.size() : width;
  if (n != 0) std::memcpy(field, text.data(), n);
  std::memset(field + n, ' ', width - n);
}

// A date given as MM?DD?YY (the separators are not looked at) in the dBase
// form YYYYMMDD with the century 19. An empty or all-blank text gives eight
// blanks, dBase's empty date, rather than a "19" no reader can parse.
std::string dbase_date(std::string_view mm_dd_yy);

}  // namespace dbase
