/*
 * Builds the F1 hooks for forms and pick lists; both capture st and ui by reference and must not
 * outlive them.
 */
#include "editor/help_entry.hpp"

#include "editor/help_viewer.hpp"
#include "tui/keys.hpp"

namespace editor {

std::function<void(int topic)> topic_help(const EditorState& st, tui::Ui& ui) {
  return [&st, &ui](int topic) { ShowHelp(st, ui, topic); };
}

tui::PickKeyHook list_help_hook(const EditorState& st, tui::Ui& ui, int topic) {
  return [&st, &ui, topic](int key, int, int, int) {
    if (key == tui::keys::kF1) ShowHelp(st, ui, topic);
    return tui::HookAnswer::Pass;
  };
}

}  // namespace editor
