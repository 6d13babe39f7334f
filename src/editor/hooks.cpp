/*
 * Gives the record forms their F2, F4 and F5 keys and their category check. install_hooks stores
 * the form in the HookContext, attaches KeyHook as the character hook, and attaches updatehook as
 * the leave hook only when a row takes its value from a list. KeyHook hands each key to form_key,
 * which acts through the BoundForm engine and the clipboard in st.clip and reports Refresh when a
 * field changed.
 */
#include "editor/hooks.hpp"

#include "catalogue/category_list.hpp"
#include "editor/shell_frame.hpp"
#include "tui/keys.hpp"
#include "tui/message_box.hpp"

namespace editor {

namespace {

namespace keys = tui::keys;

void pick_category(HookContext& hc, int id, tui::tAction& result) {
  // Without a picker set in the context, F2 does nothing.
  if (!hc.catget) return;
  std::string name = hc.catget();
  if (name.empty()) return;
  // The form is redrawn only when set_text reports that the field took the chosen name.
  if (hc.form->set_text(id, name)) result = tui::tAction::Refresh;
}

// Copy and paste belong to forms with a clipboard slot; F2 to rows that
// take their value from a list.
tui::tAction form_key(HookContext& hc, forms::BoundForm& form, int key, int id) {
  tui::tAction result = tui::tAction::None;
  if (key == keys::kF2) {
    if (form.list_of(id) == forms::PickList::Category) pick_category(hc, id, result);
  } else if (key == keys::kF4) {
    // Only a successful copy records the form's slot as the clipboard's kind and shows the
    // confirmation.
    if (form.copy()) {
      hc.st.clip.copied = form.clipboard_slot();
      CopyDone(hc.st, hc.ui);
    }
  } else if (key == keys::kF5 && form.clipboard_slot()) {
    if (!can_paste(hc.st.clip, form.clipboard_slot())) noPaste(hc.st, hc.ui);
    else if (form.paste()) result = tui::tAction::Refresh;
  }
  return result;
}

}  // namespace

tui::tAction KeyHook(HookContext& hc, int& key, int& /*x*/, int& /*y*/, int& id) {
  const tui::tAction result = hc.form ? form_key(hc, *hc.form, key, id) : tui::tAction::None;
  // Whatever the key did, a hidden cursor is shown again as an underline.
  if (hc.ui.screen.cursor_shape() == tui::CursorShape::Hidden)
    hc.ui.screen.set_cursor_shape(tui::CursorShape::Underline);
  return result;
}

tui::tAction updatehook(HookContext& hc, int& id) {
  if (hc.form && hc.form->list_of(id) == forms::PickList::Category &&
      !catalogue::valid_cat(hc.st.files.catagories, hc.form->text(id))) {
    // kKeepFocus holds the focus on the row until it names a listed category.
    id = tui::kKeepFocus;
    error_box(hc.st, hc.ui, "Error!",
              {" Invalid Category ", "", " Category specified must be in the ", " category list ", "",
               " Press F2 to select from list. "});
  }
  // Every move redraws the whole form.
  return tui::tAction::Refresh;
}

void CopyDone(const EditorState& st, tui::Ui& ui) {
  widgets::Frame frame = editor_frame(st, ui);
  // The top line is cleared while the box is up and redrawn afterwards.
  frame.ClearTop();
  tui::message_box(ui, "  Clipboard  ", {"", " Copy to clipboard complete. ", ""},
                   tui::BoxLook{tui::Border::Single, std::nullopt});
  frame.TopNormal();
}

void noPaste(const EditorState& st, tui::Ui& ui) {
  error_box(st, ui, "Clipboard Error",
            {"Information currently on the clipboard", "is of the wrong type for this screen"});
}

void install_hooks(forms::BoundForm& form, HookContext& hc) {
  hc.form = &form;
  form.form().set_char_hook([&hc](int& key, int& x, int& y, int& id) { return KeyHook(hc, key, x, y, id); });
  if (form.takes_from_a_list()) form.form().set_leave_hook([&hc](int& id) { return updatehook(hc, id); });
}

}  // namespace editor
