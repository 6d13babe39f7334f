/*
 * Wires the category names into the shared record-list loop. PickCatagory shows the names, the
 * category form edits one entry, and an insert adds an empty name to the list held in memory. All
 * three share st.lastcatpick as the list's place.
 */
#include "screens/category_screens.hpp"

#include "catalogue/category_list.hpp"
#include "screens/category_form.hpp"

namespace screens {

int PickCatagory(editor::EditorState& st, tui::Ui& ui) {
  const std::vector<std::string>& names = st.files.catagories;
  // A list made longer elsewhere is shown and kept whole, but grows no more.
  return pick_record(st, ui, editor::kCategoryList, names, st.lastcatpick,
                     [&] { return names.size() < catalogue::kCategoryCapacity; });
}

void insert_catagory(std::vector<std::string>& catagories, std::size_t index) {
  // An index past the end is clamped, so the name is appended rather than inserted out of range:
  // with 5 names, index 9 becomes 5.
  if (index > catagories.size()) index = catagories.size();
  catagories.insert(catagories.begin() + static_cast<std::ptrdiff_t>(index), std::string());
}

void edit_catagories(editor::EditorState& st, tui::Ui& ui) {
  edit_record_list(st, st.lastcatpick,
                   {[&] { return PickCatagory(st, ui); },
                    [&](int index) { edit_catagory(st, ui, index); },
                    [&](int index) { insert_catagory(st.files.catagories, static_cast<std::size_t>(index)); }});
}

}  // namespace screens
