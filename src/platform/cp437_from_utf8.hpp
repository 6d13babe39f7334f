#pragma once
// UTF-8 text from a table back to the code page 437 bytes the files hold.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// nullopt when the text is not UTF-8 or holds a character the code page has
// no byte for.
std::optional<std::string> utf8_to_cp437(std::string_view utf8);

// Why utf8_to_cp437 gave nothing for `utf8`, as a problem line says it. A
// spreadsheet cell of several lines is the common case: a stored text is
// one line. (The code page's own signs for control bytes, as an export
// writes them, convert.)
std::string why_not_cp437(std::string_view utf8);

}  // namespace platform
