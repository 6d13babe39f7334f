#include "editor/hooks.hpp"

#include "catalogue/category_list.hpp"
#include "editor/shell_frame.hpp"
#include "tui/keys.hpp"
#include "tui/message_box.hpp"

namespace editor {

namespace {

namespace keys = tui::keys;

void pick_category(HookContext& hc, tui::tAction& result) {
  if (!hc.catget || !hc.form) return;
  std::string name = hc.catget();
  if (name.empty()) return;
  if (hc.form->set_text(kCategoryFieldId, name)) result = tui::tAction::Refresh;
}

}  // namespace

tui::tAction KeyHook(HookContext& hc, int& key, int& /*x*/, int& /*y*/, int& id) {
  tui::tAction result = tui::tAction::None;
  const int screen = hc.st.currentscreen;
  if (key == keys::kF2) {
    if (id == kCategoryFieldId && screen == PRODUCTSCR) pick_category(hc, result);
  } else if (key == keys::kF4) {
    if (is_clipboard_screen(screen) && hc.form && hc.form->copy()) {
      hc.st.clip.currentclip = screen;
      CopyDone(hc.st, hc.ui);
    }
  } else if (key == keys::kF5) {
    if (is_clipboard_screen(screen)) {
      if (can_paste(hc.st.clip, screen)) {
        if (hc.form && hc.form->paste()) result = tui::tAction::Refresh;
      } else {
        noPaste(hc.st, hc.ui);
      }
    }
  }
  if (hc.ui.screen.cursor_shape() == tui::CursorShape::Hidden)
    hc.ui.screen.set_cursor_shape(tui::CursorShape::Underline);
  return result;
}

tui::tAction updatehook(HookContext& hc, int& id) {
  if (id == kCategoryFieldId && hc.form &&
      !catalogue::valid_cat(hc.st.files.catagories, hc.form->text(kCategoryFieldId))) {
    id = tui::kKeepFocus;
    error_box(hc.st, hc.ui, "Error!",
              {" Invalid Category ", "", " Category specified must be in the ", " category list ", "",
               " Press F2 to select from list. "});
  }
  // Every move redraws the whole form.
  return tui::tAction::Refresh;
}

void CopyDone(const EditorState& st, tui::Ui& ui) {
  controls::Frame frame = editor_frame(st, ui);
  frame.ClearTop();
  tui::message_box(ui, "  Clipboard  ", {"", " Copy to clipboard complete. ", ""},
                   tui::BoxLook{tui::Border::Single, std::nullopt});
  frame.TopNormal();
}

void noPaste(const EditorState& st, tui::Ui& ui) {
  error_box(st, ui, "Clipboard Error",
            {"Information currently on the clipboard", "is of the wrong type for this screen"});
}

void install_hooks(forms::BoundForm& form, HookContext& hc, bool leave_hook) {
  hc.form = &form;
  form.form().SetCharHook([&hc](int& key, int& x, int& y, int& id) { return KeyHook(hc, key, x, y, id); });
  if (leave_hook) form.form().SetLeaveHook([&hc](int& id) { return updatehook(hc, id); });
}

}  // namespace editor
