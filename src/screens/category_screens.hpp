#pragma once
// Edit Categories: the list of the active vendor's category names and the
// category form on the chosen or a newly inserted entry, until the sysop
// leaves the list.
#include <cstddef>
#include <string>
#include <vector>

#include "editor/editor_state.hpp"
#include "screens/record_list.hpp"
#include "tui/ui.hpp"

namespace screens {

// Shows the names and the empty last entry with entry st.lastcatpick
// highlighted; Ins is refused (the list stays) while the list holds 100
// names or more. Sets st.status and st.lastcatpick and returns the chosen
// index (the list's size for the empty entry).
int PickCatagory(editor::EditorState& st, tui::Ui& ui);

// A new, empty name at index `index` (0 to the list's size); the file is
// written by the next save.
void insert_catagory(std::vector<std::string>& catagories, std::size_t index);

// Edit Categories (command 203).
void edit_catagories(editor::EditorState& st, tui::Ui& ui);

}  // namespace screens
