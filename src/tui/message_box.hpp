#pragma once
// Message and prompt boxes: modal boxes sized to their longest line (and at
// least wide enough for their buttons), centred on the screen, the lines
// left-aligned and the buttons on the row below them. A button is pressed
// by its hotkey, its hot letter alone, Enter or the space bar while it has
// the focus, or a click; Tab and the arrows move between buttons. Esc gives
// Escaped and F10 Finished whatever the buttons are. The box puts back what
// it covered.
#include <optional>
#include <string>
#include <vector>

#include "tui/box.hpp"
#include "tui/form_types.hpp"
#include "tui/ui.hpp"
#include "tui/window.hpp"

namespace tui {

struct BoxButton {
  std::string label;  // a tilde pair marks the hot letter
  int hotkey = 0;     // Alt + the hot letter as a rule; 0 none
  tAction action = tAction::Finished;
};

struct BoxLook {
  Border border = Border::Single;
  // Unset: the theme's default window look.
  std::optional<WindowColors> colors;
};

// The general box: lines, title (drawn as given) and buttons.
tAction run_box(Ui& ui, const std::string& title, const std::vector<std::string>& lines,
                const std::vector<BoxButton>& buttons, const BoxLook& look = {});

// One button "  ~O~K  "; Finished when it is pressed, Escaped on Esc.
tAction message_box(Ui& ui, const std::string& title, const std::vector<std::string>& lines,
                    const BoxLook& look = {});

// "  ~Y~es  " (Alt+Y) and "  ~N~o  " (Alt+N) with the actions the caller
// gives them; Esc gives Escaped, F10 Finished.
tAction prompt_box(Ui& ui, const std::string& title, const std::vector<std::string>& lines,
                   tAction yes, tAction no, const BoxLook& look = {});

}  // namespace tui
