#pragma once
// How texts are stored into the fields of a record.
#include <cstddef>
#include <string>
#include <string_view>

namespace dbase {

// Left-aligned, filled with blanks to `width`, cut at `width`.
void put_text(char* field, std::size_t width, std::string_view text);

// A date given as MM?DD?YY (the separators are not looked at) in the dBase
// form YYYYMMDD with the century 19. An empty or all-blank text gives eight
// blanks, dBase's empty date, rather than a "19" no reader can parse.
std::string dbase_date(std::string_view mm_dd_yy);

}  // namespace dbase
