#pragma once
// The editor's menu bar: built anew for every selection so that the enabled
// items follow the editor's state, and opened pulled down at the last used
// item once a command has been chosen.
#include "editor/editor_state.hpp"
#include "tui/menu_bar.hpp"
#include "tui/ui.hpp"

namespace editor {

// Runs the bar until a command is chosen and returns its code (never 0: Esc
// does not leave the menu). Alt+X and Alt+F4 return 106 at once; F1 shows
// the help index, and the bar goes on when it is closed. Keeps
// Lastmain, Lastsub and menudown in `st`.
int MenuSelection(EditorState& st, tui::Ui& ui);

}  // namespace editor
