#pragma once
// How texts are stored into the fields of a record.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dbase {

// Left-aligned, filled with blanks to `width`, cut at `width`.
void put_text(char* field, std::size_t width, std::string_view text);
// The same into a field that holds blanks only: the blanks after the
// value are there already.
void put_text_on_blanks(char* field, std::size_t width, std::string_view text);

// A date as the check service writes it, month first, in the dBase form
// YYYYMMDD:
//  - MM?DD?YY: two digits each, any character between them ("12/31/95",
//    "12-31-95");
//  - or the same with a one-digit month or day ("1/2/96"), each part
//    followed by one character that is not a digit; a four-digit year is
//    taken as it stands.
// A two-digit year YY is the year ending in YY from 80 years before
// `run_year` to 19 years after it (on a 2026 run: 1946 to 2045): a window
// rather than a fixed century, so checks written after 1999 keep their year.
// An empty or all-blank text gives eight blanks, dBase's empty date. Anything
// else that is not a real calendar date gives nullopt: the caller stores
// blanks and says so, because a table holding a non-date in a date field is
// refused whole by standard readers.
std::optional<std::string> dbase_date(std::string_view text, int run_year);

// The year ending in `yy` (0 to 99) inside the window of `run_year`.
int windowed_year(int yy, int run_year);

}  // namespace dbase
