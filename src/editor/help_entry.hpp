#pragma once
// The help entry points of the forms and lists: F1 shows the topic (a line
// of korv_ed.hlp) that belongs to the focused row or to the list. Rows and
// buttons carry their topics (forms/form_rows.hpp); a list's look names its
// own (editor/list_look.hpp), and run_list hooks it in.
//
//   form: forms::RecordForm<R> form(ui, table, topic_help(st, ui));
//   list: options.key_hook = list_help_hook(st, ui, look.help_topic);
#include <functional>

#include "editor/editor_state.hpp"
#include "tui/pick_list.hpp"
#include "tui/ui.hpp"

namespace editor {

// A form's F1: shows the help topic the form hands it (the focused row's).
std::function<void(int topic)> topic_help(const EditorState& st, tui::Ui& ui);

// A pick list's key hook: F1 shows the list's topic; every key then goes on
// to the list as if there were no hook.
tui::PickKeyHook list_help_hook(const EditorState& st, tui::Ui& ui, int topic);

}  // namespace editor
