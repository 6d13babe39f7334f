#include "support/screen_run.hpp"

#include "tui/script_terminal.hpp"

namespace testsupport {

std::string prompt_of(const tui::Screen& s) {
  std::string row = s.text(2, 25, 79);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

bool runs_to_end(const std::function<void()>& screen) {
  try {
    screen();
  } catch (const tui::ScriptExhausted&) {
    return false;
  }
  return true;
}

}  // namespace testsupport
