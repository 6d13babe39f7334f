#pragma once
// For the sysop's log: why a message file was not shown, naming the path
// as it was given (the caller's message shows it upper-cased).
#include <string>
#include <string_view>

namespace viewer {

std::string not_shown_reason(std::string_view path);

}  // namespace viewer
