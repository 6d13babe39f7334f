#pragma once
// The editor's forms for the three control files in its data root: QTX.CTL,
// QTXSEND.CTL and FIDO.CTL. Each loads its file (creating it with the
// defaults first when it is missing), shows one form of fixed fields, and
// rewrites the file only when the form ends with Save.
#include <functional>
#include <string>

#include "control/forms/control_form_layout.hpp"
#include "tui/ui.hpp"

namespace control::forms {

// What the editor lends a control-file form: the screen, the data root, the
// screen code the clipboard keys read, the form's help hook and the frame.
struct ControlFormHost {
  tui::Ui& ui;
  std::string root;  // the data root, with its separator
  int& currentscreen;
  // F1: called with the help ID of the focused item.
  std::function<void(int help_id)> help;
  // Empties the bottom line before the form shows.
  std::function<void()> clear_bottom;
  // The empty desktop with its top and bottom lines, once the form is gone.
  std::function<void()> clear_desktop;
};

void Edit_QTX(ControlFormHost& host);
void Edit_QTXSEND(ControlFormHost& host);
void Edit_FIDO(ControlFormHost& host);

}  // namespace control::forms
