#include "screens/vendor_forms.hpp"

#include <array>

#include "platform/text.hpp"

namespace screens {

bool valid_vendor_code(std::string_view code) {
  if (code.empty() || code.size() > 8) return false;
  constexpr std::string_view kMarks = "!#$%&'()-@^_{}~";
  for (char c : code) {
    char u = platform::upcase(c);
    bool ok = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
              kMarks.find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  std::string name = platform::upcase(code);
  constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view d : kDevices)
    if (name == d) return false;
  if (name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] >= '1' &&
      name[3] <= '9')
    return false;
  return true;
}

}  // namespace screens
