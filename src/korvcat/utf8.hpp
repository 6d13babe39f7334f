#pragma once
// UTF-8 text from a table back to the code page 437 bytes the files hold.
#include <optional>
#include <string>
#include <string_view>

namespace korvcat {

// nullopt when the text is not UTF-8 or holds a character the code page has
// no byte for.
std::optional<std::string> utf8_to_cp437(std::string_view utf8);

}  // namespace korvcat
