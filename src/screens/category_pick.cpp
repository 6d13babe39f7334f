#include "screens/category_pick.hpp"

#include "editor/shell_frame.hpp"
#include "tui/pick_list.hpp"

namespace screens {

std::string catget(editor::EditorState& st, tui::Ui& ui) {
  editor::editor_frame(st, ui).BottomHelp("~ENTER~ select   ~ESC~ Abort" + std::string(editor::kFindHint));
  const std::vector<std::string>& names = st.files.catagories;

  tui::PickListOptions options;
  options.x1 = 18;
  options.y1 = 3;
  options.x2 = 54;
  options.y2 = 21;
  options.title = " Select a Category ";
  options.border = tui::Border::Single;
  options.column_width = 36;
  options.start = st.lastselpick;
  options.find_memory = &st.lastfind;
  const tui::PickResult r = tui::run_pick_list(ui, options, names);
  st.lastselpick = r.entry;

  if (r.ended != tui::PickEnd::Enter || r.entry < 1) return {};
  return names[static_cast<std::size_t>(r.entry) - 1];
}

}  // namespace screens
