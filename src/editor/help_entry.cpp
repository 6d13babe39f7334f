#include "editor/help_entry.hpp"

#include "editor/help_viewer.hpp"
#include "tui/keys.hpp"

namespace editor {

void form_help(const EditorState& st, tui::Ui& ui, HelpForm form, unsigned field_id) {
  if (const int topic = form_help_topic(form, field_id); topic != 0) ShowHelp(st, ui, topic);
}

tui::HookAnswer list_help(const EditorState& st, tui::Ui& ui, HelpList list, int key) {
  if (key == tui::keys::kF1) ShowHelp(st, ui, list_help_topic(list));
  return tui::HookAnswer::Pass;
}

tui::PickKeyHook list_help_hook(const EditorState& st, tui::Ui& ui, HelpList list) {
  return [&st, &ui, list](int key, int, int, int) { return list_help(st, ui, list, key); };
}

}  // namespace editor
