#pragma once
// The hooks the editor's record forms share. KeyHook sees every key before
// the form does: F2 picks a category in a row listed in the category list,
// F4 copies the form to its clipboard slot, F5 pastes a copy of the same
// kind. updatehook keeps the focus on such a row while it names no category
// of the vendor's list.
//
// A record form installs the hooks on itself; they reach its fields
// through the engine (forms::BoundForm), so they know no form kind:
//
//   editor::HookContext hc{st, ui};
//   editor::install_hooks(form, hc);   // form: a forms::RecordForm<R>
#include <functional>
#include <string>

#include "editor/clipboard.hpp"
#include "editor/editor_state.hpp"
#include "forms/bound_form.hpp"
#include "tui/form.hpp"
#include "tui/form_types.hpp"
#include "tui/ui.hpp"

namespace editor {

struct HookContext {
  HookContext(EditorState& state, tui::Ui& screen) : st(state), ui(screen) {}

  EditorState& st;
  tui::Ui& ui;
  // The running form, set by install_hooks.
  forms::BoundForm* form = nullptr;
  // The category picker: the chosen name, empty when nothing was chosen.
  std::function<std::string()> catget;
};

// The character hook: key, pointer and focused field's identifier.
tui::tAction KeyHook(HookContext& hc, int& key, int& x, int& y, int& id);
// The leave hook: the identifier of the field being left.
tui::tAction updatehook(HookContext& hc, int& id);

// The clipboard's two boxes: the copy is done; the clipboard holds another
// kind (or nothing).
void CopyDone(const EditorState& st, tui::Ui& ui);
void noPaste(const EditorState& st, tui::Ui& ui);

// Installs KeyHook on a form, and updatehook too when a row takes its value
// from a list. `hc` must outlive the form's run.
void install_hooks(forms::BoundForm& form, HookContext& hc);

}  // namespace editor
