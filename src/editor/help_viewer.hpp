#pragma once
// F1 help: topic n of korv_ed.hlp in the data root, in a full-screen
// scrolling window over whatever is on the screen, which comes back exactly.
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_state.hpp"
#include "tui/ui.hpp"

namespace editor {

// The display lines of topic n (line n of the help file, from 1). A topic
// beyond the end of the file gives a short notice; an empty topic no lines.
// A help file that cannot be read is a run-time error.
std::vector<std::string> help_display_lines(std::string_view korvdir, int n);

// Shows topic n until the sysop closes the window with Esc or its close
// icon, then waits for the mouse button to be released (so the closing click
// does not reach the screen below) and restores the screen and the cursor.
void ShowHelp(const EditorState& st, tui::Ui& ui, int n);

}  // namespace editor
