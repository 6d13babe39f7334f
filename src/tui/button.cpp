/*
 * Strip3dIOOBJ is one row as wide as its text without tildes, drawn by write_hot in the theme's on
 * or off colours. Select highlights it and returns its action only for its hotkey or a left click.
 * ProcessKey fires on Enter, space or a click.
 */
#include "tui/button.hpp"

#include "tui/box.hpp"
#include "tui/keys.hpp"

namespace tui {

Strip3dIOOBJ::Strip3dIOOBJ(int x, int y, std::string_view text, int hotkey, tAction action)
    : text_(text), action_(action) {
  // "~O~K" at x gives hot_length 2, so the boundary ends at x+1.
  vBoundary = Boundary{x, y, x + hot_length(text_) - 1, y};
  vHotKey = hotkey;
}

void Strip3dIOOBJ::Display(Ui& ui, tStatus status) {
  bool on = status == tStatus::HiStatus;
  write_hot(ui.screen, vBoundary.X1, vBoundary.Y1, text_,
            on ? ui.theme.button_on : ui.theme.button_off,
            on ? ui.theme.button_on_hot : ui.theme.button_off_hot);
}

tAction Strip3dIOOBJ::Select(Ui& ui, int key, int, int) {
  Display(ui, tStatus::HiStatus);
  show_message(ui);
  ui.screen.set_cursor_shape(CursorShape::Hidden);
  // The key != 0 test keeps a zero key from matching a hotkey of 0.
  if ((key != 0 && key == vHotKey) || key == keys::kLeftClick) return action_;
  return tAction::None;
}

tAction Strip3dIOOBJ::ProcessKey(Ui&, int key, int, int) {
  if (key == keys::kEnter || key == keys::kSpace || key == keys::kLeftClick) return action_;
  return tAction::None;
}

}  // namespace tui
