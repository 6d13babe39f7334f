#pragma once
// The editor's three control-file forms as tables: where each field stands,
// what it shows, which line of the file it edits (the member of the file's
// struct) and the help topic F1 hands to the form's help hook. The installer's
// forms are these with changes (rows removed or moved, other prompts, other
// buttons), made from a copy:
//
//   auto table = screens::qtx_form();
//   table.remove("QTX path");
//   table.row("Sysop's Initials").prompt("Enter the SYSOP's initials");
//   table.buttons = {{"  ~C~ontinue  ", 26, 14, tui::tAction::Finished, 7}, ...};
#include "ctlfiles/fido_ctl.hpp"
#include "ctlfiles/qtx_ctl.hpp"
#include "ctlfiles/qtxsend_ctl.hpp"
#include "forms/form_rows.hpp"

namespace screens {

::forms::FormTable<ctlfiles::QtxCtl> qtx_form();          // QTX.CTL
::forms::FormTable<ctlfiles::QtxSendCtl> qtxsend_form();  // QTXSEND.CTL
::forms::FormTable<ctlfiles::FidoCtl> fido_form();        // FIDO.CTL

}  // namespace screens
