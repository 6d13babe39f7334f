#pragma once
// A scripted terminal that keeps a copy of the screen each time the program
// asks it for an event: every screen the sysop could have looked at.
#include <string>
#include <string_view>
#include <vector>

#include "support/screen_run.hpp"
#include "tui/script_terminal.hpp"

namespace testsupport {

class RecordingTerminal : public tui::ScriptTerminal {
 public:
  tui::Event read_event(const tui::Screen& screen) override {
    waited_on.push_back(screen);
    return ScriptTerminal::read_event(screen);
  }
  // Some screen showed `text` somewhere.
  bool ever_showed(std::string_view text) const { return last_showing(text) != nullptr; }
  // The last screen that showed `text`, or nullptr.
  const tui::Screen* last_showing(std::string_view text) const {
    for (auto it = waited_on.rbegin(); it != waited_on.rend(); ++it)
      if (shows(*it, text)) return &*it;
    return nullptr;
  }
  std::vector<tui::Screen> waited_on;
};

}  // namespace testsupport
