/*
 * Parses the ESCDELAY and NO_COLOR environment values.
 */
#include "tui/curses/terminal_settings.hpp"

#include <cerrno>
#include <cstdlib>

namespace tui {

int escape_delay_ms(const char* escdelay) {
  if (escdelay == nullptr || *escdelay == '\0') return kDefaultEscDelayMs;
  char* end = nullptr;
  errno = 0;
  const long ms = std::strtol(escdelay, &end, 10);
  // Trailing text such as 25ms leaves end short of the terminator; that, or an out-of-range or
  // overflowing number, gives the default.
  if (errno != 0 || *end != '\0' || ms < 0 || ms > 10000) return kDefaultEscDelayMs;
  return static_cast<int>(ms);
}

bool colours_refused(const char* no_color) { return no_color != nullptr && *no_color != '\0'; }

}  // namespace tui
