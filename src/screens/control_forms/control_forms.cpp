/*
 * Runs each control-file form as load, show, then store when the form ends with Save. The host's
 * hooks frame it: the bottom line is cleared before, and the desktop is restored after, whether
 * the sysop saved or cancelled. Empty hooks are skipped.
 */
#include "screens/control_forms/control_forms.hpp"

namespace screens {

using ctlfiles::FidoCtl;
using ctlfiles::QtxCtl;
using ctlfiles::QtxSendCtl;
using ctlfiles::Writer;

namespace {

void begin(ControlFormHost& host) {
  if (host.clear_bottom) host.clear_bottom();
}

void end(ControlFormHost& host) {
  if (host.clear_desktop) host.clear_desktop();
}

// F1 is a form key whether or not the host has help to show.
::forms::BoundForm::HelpHook help_of(ControlFormHost& host) {
  // Captures the host by reference, so the host must outlive the form. With no help function, F1
  // does nothing.
  return [&host](int topic) {
    if (host.help) host.help(topic);
  };
}

}  // namespace

void Edit_QTX(ControlFormHost& host) {
  begin(host);
  QtxCtl values = ctlfiles::load_qtx_ctl(host.root);
  if (run_control_form(host.ui, qtx_form(), values, help_of(host))) save_qtx_ctl(host.root, values, Writer::Editor);
  end(host);
}

void Edit_QTXSEND(ControlFormHost& host) {
  begin(host);
  QtxSendCtl values = load_qtxsend_ctl(host.root, Writer::Editor);
  if (run_control_form(host.ui, qtxsend_form(), values, help_of(host)))
    save_qtxsend_ctl(host.root, values, Writer::Editor);
  end(host);
}

void Edit_FIDO(ControlFormHost& host) {
  begin(host);
  FidoCtl values = ctlfiles::load_fido_ctl(host.root);
  if (run_control_form(host.ui, fido_form(), values, help_of(host))) save_fido_ctl(host.root, values);
  end(host);
}

}  // namespace screens
