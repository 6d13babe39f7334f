/*
 * Builds the frame and the common keys of an editing form. FormBox draws a shadowed,
 * double-bordered window as soon as it is constructed. add_form_keys registers the hotkeys a form
 * needs before its fields, and add_button makes a 3D button that answers to Alt plus its label's
 * hot letter.
 */
#include "widgets/form_box.hpp"

#include <utility>

#include "tui/box.hpp"
#include "tui/keys.hpp"
#include "widgets/screen_frame.hpp"

namespace widgets {

FormBox::FormBox(tui::Ui& ui, int x1, int y1, int x2, int y2, std::string title)
    : tui::Window(ui, x1, y1, x2, y2, std::move(title), tui::Border::Double) {
  set_colors(IOSCR_COL, IOSCR_COL, IOSCR_COL, IOTIT_COL);
  set_shadow(true);
  draw();
}

void add_form_keys(tui::FormOBJ& form, tui::FormOBJ::HelpHook help) {
  namespace keys = tui::keys;
  // With no hook, neither the F1 hotkey nor a help hook is registered.
  if (help) {
    form.make<tui::HotkeyIOOBJ>(keys::kF1, tui::tAction::Help);
    form.set_help_hook(std::move(help));
  }
  form.make<tui::ControlKeysIOOBJ>();
  form.make<tui::HotkeyIOOBJ>(keys::kUp, tui::tAction::PrevField);
  form.make<tui::HotkeyIOOBJ>(keys::kDown, tui::tAction::NextField);
}

tui::Strip3dIOOBJ& add_button(tui::FormOBJ& form, int x, int y, std::string_view label,
                              tui::tAction action, int id, std::string_view message) {
  auto& button = form.make<tui::Strip3dIOOBJ>(x, y, label, tui::keys::alt_key(tui::hot_letter(label)), action);
  button.SetID(id);
  button.SetMessage(message);
  return button;
}

}  // namespace widgets
