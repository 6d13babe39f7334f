#pragma once
// The installer's forms for the three control files of the new
// installation: the editor's control-file tables with the installer's
// differences (no help, no rows for the folders the installer makes itself,
// Continue and Abort on QTX.CTL and QTXSEND.CTL, buttons that say what they
// do here). Each loads its file from `dest` (made with the
// defaults first when it is missing), saves it when the form ends with
// Continue / Save, sets `aborted` otherwise, and clears the desktop.
#include "ctlfiles/fido_ctl.hpp"
#include "ctlfiles/qtx_ctl.hpp"
#include "ctlfiles/qtxsend_ctl.hpp"
#include "forms/form_rows.hpp"
#include "installer/install_state.hpp"
#include "tui/ui.hpp"

namespace installer {

::forms::FormTable<ctlfiles::QtxCtl> installer_qtx_form();
::forms::FormTable<ctlfiles::QtxSendCtl> installer_qtxsend_form();
::forms::FormTable<ctlfiles::FidoCtl> installer_fido_form();

void Edit_QTX(InstallState& st, tui::Ui& ui);
void Edit_QTXSEND(InstallState& st, tui::Ui& ui);
void Edit_FIDO(InstallState& st, tui::Ui& ui);

}  // namespace installer
