/*
 * Checks a code in a fixed order (empty, over eight characters, a character outside the allowed
 * set, then a device name) and returns the first fault found.
 */
#include "catalogue/vendor_code.hpp"

#include <array>
#include <string>

#include "platform/text.hpp"

namespace catalogue {

CodeFault vendor_code_fault(std::string_view code) {
  if (code.empty()) return CodeFault::Empty;
  if (code.size() > 8) return CodeFault::TooLong;
  constexpr std::string_view kMarks = "!#$%&'()-@^_{}~";
  for (char c : code) {
    char u = platform::upcase(c);
    // Letters are tested after upcasing, so lower case passes; marks are matched on the character
    // as given.
    bool ok = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || kMarks.find(c) != std::string_view::npos;
    if (!ok) return CodeFault::BadCharacter;
  }
  const std::string name = platform::upcase(code);
  constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view d : kDevices)
    if (name == d) return CodeFault::DeviceName;
  // Only digits 1 to 9 make a device name, so COM0 and LPT0 pass.
  if (name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] >= '1' &&
      name[3] <= '9')
    return CodeFault::DeviceName;
  return CodeFault::None;
}

}  // namespace catalogue
