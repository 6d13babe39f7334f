#pragma once
// What the command loop runs for each command code of the menu bar. One
// table: a screen that is built is entered here, and a code without an
// entry simply returns to the menu.
#include <functional>

#include "editor/editor_state.hpp"
#include "tui/ui.hpp"

namespace app {

using CommandScreen = std::function<void(editor::EditorState& st, tui::Ui& ui)>;

// The screen of a command code; nullptr when none is built (or the code is
// unknown): the loop then shows the menu again.
CommandScreen command_screen(int code);

// Runs the command's screen, if it has one.
void run_command(editor::EditorState& st, tui::Ui& ui, int code);

}  // namespace app
