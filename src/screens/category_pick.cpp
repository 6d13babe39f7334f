/*
 * Runs the category picker over the vendor's category names and returns the chosen name, keeping
 * the highlighted entry in st.lastselpick.
 */
#include "screens/category_pick.hpp"

#include "editor/list_look.hpp"

namespace screens {

std::string catget(editor::EditorState& st, tui::Ui& ui) {
  editor::show_list_hints(st, ui, editor::kCategoryPicker);
  const std::vector<std::string>& names = st.files.catagories;
  const tui::PickResult r = editor::run_list(st, ui, editor::kCategoryPicker, names, st.lastselpick);
  st.lastselpick = r.entry;

  // Entries count from 1, so entry 3 returns names[2]; entry 0, or any ending but Enter, gives the
  // empty name.
  if (r.ended != tui::PickEnd::Enter || r.entry < 1) return {};
  return names[static_cast<std::size_t>(r.entry) - 1];
}

}  // namespace screens
