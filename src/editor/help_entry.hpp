#pragma once
// The help entry points of the forms and lists: F1 shows the topic that
// belongs to the focused field or to the list.
//
//   form: on F1, form_help(st, ui, HelpForm::Product, focused_id);
//   list: opts.key_hook = list_help_hook(st, ui, HelpList::Shipper);
#include <cstdint>

#include "editor/editor_state.hpp"
#include "editor/help_topics.hpp"
#include "tui/pick_list.hpp"
#include "tui/ui.hpp"

namespace editor {

// Shows the field's topic; nothing when the identifier has none.
void form_help(const EditorState& st, tui::Ui& ui, HelpForm form, unsigned field_id);

// A pick list's key hook: F1 shows the list's topic; every key then goes on
// to the list as if there were no hook.
tui::HookAnswer list_help(const EditorState& st, tui::Ui& ui, HelpList list, int key);
tui::PickKeyHook list_help_hook(const EditorState& st, tui::Ui& ui, HelpList list);

inline tui::HookAnswer CatpickHelp(const EditorState& st, tui::Ui& ui, int key) {
  return list_help(st, ui, HelpList::Category, key);
}

}  // namespace editor
