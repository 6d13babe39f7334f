#pragma once
// Helpers for tests that drive a screen from a ScriptTerminal.
#include <functional>
#include <string>

#include "tui/screen.hpp"

namespace testsupport {

// The prompt line as the sysop sees it: row 25 from column 2, blanks cut.
std::string prompt_of(const tui::Screen& s);

// Runs a screen driven by a ScriptTerminal; false when the script ran dry
// (the terminal throws past its last event) before the screen returned.
bool runs_to_end(const std::function<void()>& screen);

}  // namespace testsupport
