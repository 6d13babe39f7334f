#pragma once
// The installer's forms for the three control files of the new
// installation: the editor's forms with the installer's differences (no
// help, no path fields the installer makes itself, Continue and Abort).
// Each loads its file from `dest` (made with the defaults first when
// missing), saves it when the form ends with Continue / Save, sets
// `aborted` otherwise, and clears the desktop.
#include "installer/install_state.hpp"
#include "tui/ui.hpp"

namespace installer {

void Edit_QTX(InstallState& st, tui::Ui& ui);
void Edit_QTXSEND(InstallState& st, tui::Ui& ui);
void Edit_FIDO(InstallState& st, tui::Ui& ui);

}  // namespace installer
