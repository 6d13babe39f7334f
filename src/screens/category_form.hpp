#pragma once
// The small category form of Edit Categories: one name, Save, Cancel and
// Delete. A rename or a delete that products use is carried into the
// product file after a question; every change to the list is saved at once.
#include <string>
#include <vector>

#include "editor/editor_state.hpp"
#include "forms/form_rows.hpp"
#include "tui/ui.hpp"

namespace screens {

// What the category form edits: one name of the list.
struct CategoryName {
  std::string name;
};

forms::FormTable<CategoryName> category_form();

// The confirmation boxes' lines: renaming `old_name` to `new_name`, and
// deleting a category products use.
std::vector<std::string> rename_question(const std::string& old_name, const std::string& new_name);
std::vector<std::string> delete_question();

// The form on list entry `index` (0 to the list's size - 1). Save renames
// (carrying the name into the products when some use it and the sysop says
// Yes) and saves the list; Delete removes the entry (and, after Yes, the
// products in it) and saves the list, moving st.lastcatpick back by one
// when it is above 1; Cancel changes nothing.
void edit_catagory(editor::EditorState& st, tui::Ui& ui, int index);

}  // namespace screens
