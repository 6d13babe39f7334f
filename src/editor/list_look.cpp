/*
 * Turns a ListLook into the pick-list engine's options and draws its bottom-line hints, so that
 * every editor list runs with the same search memory and F1 handling.
 */
#include "editor/list_look.hpp"

#include "editor/help_entry.hpp"
#include "editor/shell_frame.hpp"

namespace editor {

void show_list_hints(const EditorState& st, tui::Ui& ui, const ListLook& look, bool more_text) {
  std::string hints(look.hints);
  hints += kFindHint;
  if (more_text) hints += kFindMoreHint;
  editor_frame(st, ui).BottomHelp(hints);
}

tui::PickResult run_list(EditorState& st, tui::Ui& ui, const ListLook& look, const std::vector<std::string>& lines,
                         int start, const std::vector<std::string>* more_text) {
  tui::PickListOptions options;
  options.window = look.window;
  options.column_width = look.column_width;
  options.normal = look.normal;
  options.highlighted = look.highlighted;
  options.ends_on_insert = look.ends_on_insert;
  options.start = start;
  // A topic of 0 installs no key hook.
  if (look.help_topic != 0) options.key_hook = list_help_hook(st, ui, look.help_topic);
  options.more_text = more_text;
  // Pointing at st.lastfind lets a search carry over between lists for F3.
  options.find_memory = &st.lastfind;
  return tui::run_pick_list(ui, options, lines);
}

}  // namespace editor
