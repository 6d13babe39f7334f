#include "installer/installer_forms.hpp"

#include <string_view>

#include "screens/control_forms/control_form_tables.hpp"
#include "screens/control_forms/control_forms.hpp"
#include "widgets/screen_frame.hpp"

namespace installer {

namespace {

using tui::tAction;

// The installer's buttons say what they do here: the editor's Cancel keeps
// a file as it is, the installer's stops the installation.
const ::forms::ButtonRow kAbort{" ~A~bort ", 46, 14, tAction::Escaped, 0, "Stop the installation here"};
::forms::ButtonRow continue_button(std::string_view writes) {
  return {"  ~C~ontinue  ", 26, 14, tAction::Finished, 0, writes};
}

widgets::Frame frame(tui::Ui& ui) { return widgets::Frame(ui, widgets::FrameMode::installer()); }

// Runs one control-file form: no help, the outcome into `aborted`, the
// file saved only on Continue / Save.
template <class R, class Save>
void run(InstallState& st, tui::Ui& ui, const ::forms::FormTable<R>& table, R values, Save save) {
  frame(ui).ClearBottom();
  st.aborted = !screens::run_control_form(ui, table, values);
  if (!st.aborted) save(values);
  frame(ui).ClearDesktop();
}

}  // namespace

::forms::FormTable<ctlfiles::QtxCtl> installer_qtx_form() {
  auto table = screens::qtx_form();
  // The installer makes the QTX and DBF folders itself; their lines are
  // written back as read, and the rows below move up into the gap.
  table.remove("QTX path");
  table.remove("DBF Path");
  table.row("Sysop's Initials").prompt("Enter the SYSOP's initials");
  table.row("Pay To").y = 8;
  table.row("BBS Name").y = 10;
  table.row("Msg Path").y = 12;
  table.box.y2 = 16;
  table.buttons = {continue_button("Write the settings to QTX.CTL and go on with the installation"), kAbort};
  return table;
}

::forms::FormTable<ctlfiles::QtxSendCtl> installer_qtxsend_form() {
  auto table = screens::qtxsend_form();
  table.remove("DBF Path");
  table.box.y2 = 16;
  table.buttons = {continue_button("Write the settings to QTXSEND.CTL and go on with the installation"), kAbort};
  return table;
}

::forms::FormTable<ctlfiles::FidoCtl> installer_fido_form() {
  auto table = screens::fido_form();
  table.buttons.at(0).message = "Write the settings to FIDO.CTL and install the files";
  table.buttons.at(1).message = "Stop the installation here; FIDO.CTL stays as it is";
  return table;
}

void Edit_QTX(InstallState& st, tui::Ui& ui) {
  run(st, ui, installer_qtx_form(), ctlfiles::load_qtx_ctl(st.dest), [&](const ctlfiles::QtxCtl& v) {
    ctlfiles::save_qtx_ctl(st.dest, v, ctlfiles::Writer::Installer);
  });
}

void Edit_QTXSEND(InstallState& st, tui::Ui& ui) {
  run(st, ui, installer_qtxsend_form(), ctlfiles::load_qtxsend_ctl(st.dest, ctlfiles::Writer::Installer),
      [&](const ctlfiles::QtxSendCtl& v) { ctlfiles::save_qtxsend_ctl(st.dest, v, ctlfiles::Writer::Installer); });
}

void Edit_FIDO(InstallState& st, tui::Ui& ui) {
  run(st, ui, installer_fido_form(), ctlfiles::load_fido_ctl(st.dest),
      [&](const ctlfiles::FidoCtl& v) { ctlfiles::save_fido_ctl(st.dest, v); });
}

}  // namespace installer
