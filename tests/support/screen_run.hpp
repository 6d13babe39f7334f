#pragma once
// Helpers for tests that drive a screen from a ScriptTerminal: running it,
// the screen it left, and reading texts off a screen.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tui/screen.hpp"
#include "tui/script_terminal.hpp"
#include "tui/ui.hpp"

namespace testsupport {

// The prompt line as the sysop sees it: row 25 from column 2, blanks cut.
std::string prompt_of(const tui::Screen& s);

// Runs a screen driven by a ScriptTerminal; false when the script ran dry
// (the terminal throws past its last event) before the screen returned.
bool runs_to_end(const std::function<void()>& screen);

// Feeds `events` to `term`, runs `view` until the script runs dry and returns
// the screen as the sysop saw it then. A view that returns first fails the
// test: it did not wait where the test looks.
tui::Screen shown_after(tui::ScriptTerminal& term, const std::vector<tui::Event>& events,
                        const std::function<void()>& view);

// A scripted terminal and the Ui on it. fill_desktop() patterns the whole
// screen, so a view that puts back what it covered is checked cell by cell.
struct ScriptedScreen {
  tui::ScriptTerminal term;
  tui::Ui ui{term};

  void fill_desktop() { ui.screen.fill(1, 1, 80, 25, 0xB0, 0x71); }
};

// The 25 rows, each ended by a newline: what a failed check prints.
std::string screen_text(const tui::Screen& s);
// Where `text` first stands (column and row from 1); {0, 0} when nowhere.
std::pair<int, int> text_at(const tui::Screen& s, std::string_view text);
bool shows(const tui::Screen& s, std::string_view text);

// `text` cut or padded with blanks to `width`, as a list line shows it.
std::string padded(std::string text, std::size_t width);

}  // namespace testsupport
