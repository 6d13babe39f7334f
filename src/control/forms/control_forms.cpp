/*
 * Runs the three control-file editors. Each Edit_ function sets the host's screen code and clears
 * the bottom line, then loads its file into a vector of line texts in file order. It hands that
 * vector to run_form, which builds the form from the layout table. The file is saved only when
 * run_form reports Save, and the desktop is cleared either way. Values travel as text; FIDO's
 * numbers become strings for the form and are parsed back before saving.
 */
#include "control/forms/control_forms.hpp"

#include <memory>
#include <string>
#include <vector>

#include "control/fido_ctl.hpp"
#include "control/qtx_ctl.hpp"
#include "control/qtxsend_ctl.hpp"
#include "controls/form_box.hpp"
#include "controls/qv_controls.hpp"
#include "tui/form.hpp"

namespace control::forms {

namespace {

// One text per line of the file, from line 1.
using Lines = std::vector<std::string>;

// Shows the form on `values` and, when it ends with Save, puts what the
// fields hold back into them. True when the sysop saved.
bool run_form(ControlFormHost& host, const FormLayout& layout, Lines& values) {
  tui::Ui& ui = host.ui;
  controls::FormBox box(ui, layout.x1, layout.y1, layout.x2, layout.y2, std::string(layout.title));

  tui::FormOBJ form(ui);
  // F1 is a form key whether or not the host has help to show.
  controls::add_form_keys(form, [&host](int id) {
    if (host.help) host.help(id);
  });

  // Each field sets exactly one of the two pointers, chosen by its integer flag, and after Save
  // that pointer decides which getter reads it back.
  std::vector<controls::QVStringIOOBJ*> texts(layout.fields.size(), nullptr);
  std::vector<controls::QVIntIOOBJ*> numbers(layout.fields.size(), nullptr);
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const FieldLayout& f = layout.fields[i];
    // f.line counts from 1, so the value for line n is values[n-1]; every layout line must fit the
    // vector the caller built.
    const std::string& value = values[static_cast<std::size_t>(f.line - 1)];
    tui::VisibleIOOBJ* item = nullptr;
    if (f.integer) {
      auto& field = form.Make<controls::QVIntIOOBJ>(f.x, f.y, f.width);
      field.SetValue(parse_number_line(value));
      numbers[i] = &field;
      item = &field;
    } else {
      auto& field = form.Make<controls::QVStringIOOBJ>(f.x, f.y, f.width);
      field.SetUpperCase(f.upper);
      field.SetValue(value);
      texts[i] = &field;
      item = &field;
    }
    item->SetLabel(f.label);
    item->SetMessage(2, 25, f.prompt);
    item->SetID(f.help_id);
  }
  controls::add_button(form, layout.save_x, layout.buttons_y, "  ~S~ave  ", tui::tAction::Finished,
                       layout.buttons_help_id);
  controls::add_button(form, layout.cancel_x, layout.buttons_y, " ~C~ancel ", tui::tAction::Escaped,
                       layout.buttons_help_id);

  // Only Finished counts as saved; Cancel leaves values untouched, so the caller writes nothing.
  const bool saved = form.Go() == tui::tAction::Finished;
  if (saved) {
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
      std::string& value = values[static_cast<std::size_t>(layout.fields[i].line - 1)];
      // An integer field that holds no valid number reads as 0.
      value = numbers[i] ? std::to_string(numbers[i]->GetValue()) : texts[i]->GetValue();
    }
  }
  box.remove();
  return saved;
}

void begin(ControlFormHost& host, const FormLayout& layout) {
  // Set before the form shows, so the clipboard keys read this form's screen code while it is
  // open.
  host.currentscreen = layout.screen_code;
  if (host.clear_bottom) host.clear_bottom();
}

void end(ControlFormHost& host) {
  if (host.clear_desktop) host.clear_desktop();
}

}  // namespace

void Edit_QTX(ControlFormHost& host) {
  begin(host, kQtxForm);
  QtxCtl v = load_qtx_ctl(host.root);
  // Listed in file order, so lines[i] is file line i+1 as the layout expects, and the save
  // rebuilds QtxCtl from the same positions.
  Lines lines = {v.mer_id, v.xtrn_path, v.pay_to, v.dbf_path, v.sysop_in, v.reg_to, v.msg_path};
  if (run_form(host, kQtxForm, lines)) {
    save_qtx_ctl(host.root, QtxCtl{lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6]},
                 Writer::Editor);
  }
  end(host);
}

void Edit_QTXSEND(ControlFormHost& host) {
  begin(host, kQtxSendForm);
  // Editor both on load and on save: a new QTXSEND.CTL gets the editor's dbfiles default, and the
  // saved DBF path goes through fixpath.
  QtxSendCtl v = load_qtxsend_ctl(host.root, Writer::Editor);
  Lines lines = {v.com_pt, v.baud, v.initl, v.rur, v.login, v.dbfiles};
  if (run_form(host, kQtxSendForm, lines)) {
    save_qtxsend_ctl(host.root, QtxSendCtl{lines[0], lines[1], lines[2], lines[3], lines[4], lines[5]},
                     Writer::Editor);
  }
  end(host);
}

void Edit_FIDO(ControlFormHost& host) {
  begin(host, kFidoForm);
  FidoCtl v = load_fido_ctl(host.root);
  // After Save the number fields hold to_string of their values, and parse_number_line turns them
  // back into int16.
  Lines lines = {v.fidopath,           std::to_string(v.zone), std::to_string(v.net),
                 std::to_string(v.node), std::to_string(v.point), v.semfile};
  if (run_form(host, kFidoForm, lines)) {
    save_fido_ctl(host.root, FidoCtl{lines[0], parse_number_line(lines[1]), parse_number_line(lines[2]),
                                     parse_number_line(lines[3]), parse_number_line(lines[4]),
                                     lines[5]});
  }
  end(host);
}

}  // namespace control::forms
