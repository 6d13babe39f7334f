#include "editor/hooks.hpp"

#include "catalogue/category_list.hpp"
#include "editor/shell_frame.hpp"
#include "tui/keys.hpp"
#include "tui/message_box.hpp"

namespace editor {

namespace {

namespace keys = tui::keys;

// F4: the form's fields of its kind into the clipboard. False when the form
// bound no fields of that kind (then nothing is copied and nothing shown).
template <class Fields>
bool copy_from(Clipboard& clip, const FieldAccess<Fields>& access) {
  if (!access) return false;
  copy_fields(clip, access.get());
  return true;
}

// F5: the clipboard into the form's fields of its kind.
template <class Fields>
bool paste_into(const Clipboard& clip, const FieldAccess<Fields>& access) {
  if (!access) return false;
  Fields fields = access.get();
  paste_fields(clip, fields);
  access.set(fields);
  return true;
}

bool is_clipboard_screen(int screen) {
  return screen == PRODUCTSCR || screen == SHIPPERSCR || screen == PAYSCR || screen == VENDORSCR;
}

bool copy(HookContext& hc) {
  Clipboard& clip = hc.st.clip;
  switch (hc.st.currentscreen) {
    case PRODUCTSCR: return copy_from(clip, hc.fields.product);
    case SHIPPERSCR: return copy_from(clip, hc.fields.shipper);
    case PAYSCR: return copy_from(clip, hc.fields.pay);
    case VENDORSCR: return copy_from(clip, hc.fields.vendor);
    default: return false;
  }
}

bool paste(HookContext& hc) {
  const Clipboard& clip = hc.st.clip;
  switch (hc.st.currentscreen) {
    case PRODUCTSCR: return paste_into(clip, hc.fields.product);
    case SHIPPERSCR: return paste_into(clip, hc.fields.shipper);
    case PAYSCR: return paste_into(clip, hc.fields.pay);
    case VENDORSCR: return paste_into(clip, hc.fields.vendor);
    default: return false;
  }
}

void pick_category(HookContext& hc, tui::tAction& result) {
  if (!hc.catget || !hc.fields.product) return;
  std::string name = hc.catget();
  if (name.empty()) return;
  ProductFields fields = hc.fields.product.get();
  fields.catagory = name;
  hc.fields.product.set(fields);
  result = tui::tAction::Refresh;
}

}  // namespace

tui::tAction KeyHook(HookContext& hc, int& key, int& /*x*/, int& /*y*/, int& id) {
  tui::tAction result = tui::tAction::None;
  const int screen = hc.st.currentscreen;
  if (key == keys::kF2) {
    if (id == kCategoryFieldId && screen == PRODUCTSCR) pick_category(hc, result);
  } else if (key == keys::kF4) {
    if (is_clipboard_screen(screen) && copy(hc)) CopyDone(hc.st, hc.ui);
  } else if (key == keys::kF5) {
    if (is_clipboard_screen(screen)) {
      if (can_paste(hc.st.clip, screen)) {
        if (paste(hc)) result = tui::tAction::Refresh;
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
  if (id == kCategoryFieldId && hc.fields.product &&
      !catalogue::valid_cat(hc.st.files.catagories, hc.fields.product.get().catagory)) {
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

void install_hooks(tui::FormOBJ& form, HookContext& hc, bool leave_hook) {
  form.SetCharHook([&hc](int& key, int& x, int& y, int& id) { return KeyHook(hc, key, x, y, id); });
  if (leave_hook) form.SetLeaveHook([&hc](int& id) { return updatehook(hc, id); });
}

}  // namespace editor
