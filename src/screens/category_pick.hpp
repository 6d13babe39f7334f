#pragma once
// The category picker behind F2 in the product form: the active vendor's
// category names, one entry each, reopening where it was last closed.
#include <string>

#include "editor/editor_state.hpp"
#include "tui/ui.hpp"

namespace screens {

// The chosen name; empty when the sysop left with Esc or the close icon, or
// the list is empty.
std::string catget(editor::EditorState& st, tui::Ui& ui);

}  // namespace screens
