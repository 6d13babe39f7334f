// Interim: runs the installer variants of the control-file layouts until the
// shared form engine takes them over.
#include "installer/installer_forms.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "control/fido_ctl.hpp"
#include "control/forms/control_form_layout.hpp"
#include "control/qtx_ctl.hpp"
#include "control/qtxsend_ctl.hpp"
#include "controls/form_box.hpp"
#include "controls/korvhelp.hpp"
#include "controls/qv_controls.hpp"
#include "tui/form.hpp"

namespace installer {

namespace {

using control::forms::FieldLayout;
using control::forms::FormLayout;
using Lines = std::vector<std::string>;

struct Variant {
  const FormLayout& editor;
  std::vector<int> hidden_lines;  // written back as read
  int y2, buttons_y;
  const char* ok_label;
  const char* cancel_label;
  std::vector<std::pair<int, const char*>> prompts;  // by file line
  std::vector<std::pair<int, int>> ids;              // by file line
  std::vector<std::pair<int, int>> rows;             // by file line
};

bool run_form(InstallState& st, tui::Ui& ui, const Variant& v, Lines& values) {
  const FormLayout& L = v.editor;
  controls::Frame(ui, controls::FrameMode::installer()).ClearBottom();
  controls::FormBox box(ui, L.x1, L.y1, L.x2, v.y2, std::string(L.title));
  tui::FormOBJ form(ui);
  controls::add_form_keys(form);
  std::vector<std::pair<int, tui::VisibleIOOBJ*>> fields;
  for (const FieldLayout& f : L.fields) {
    if (std::count(v.hidden_lines.begin(), v.hidden_lines.end(), f.line)) continue;
    const std::string& value = values[static_cast<std::size_t>(f.line - 1)];
    int y = f.y;
    for (auto& p : v.rows)
      if (p.first == f.line) y = p.second;
    tui::VisibleIOOBJ* item = nullptr;
    if (f.integer) {
      auto& field = form.Make<controls::QVIntIOOBJ>(f.x, y, f.width);
      field.SetValue(control::parse_number_line(value));
      item = &field;
    } else {
      auto& field = form.Make<controls::QVStringIOOBJ>(f.x, y, f.width);
      field.SetUpperCase(f.upper);
      field.SetValue(value);
      item = &field;
    }
    std::string_view prompt = f.prompt;
    for (auto& p : v.prompts)
      if (p.first == f.line) prompt = p.second;
    int id = f.help_id;
    for (auto& p : v.ids)
      if (p.first == f.line) id = p.second;
    item->SetLabel(f.label);
    item->SetMessage(2, 25, prompt);
    item->SetID(id);
    fields.emplace_back(f.line, item);
  }
  controls::add_button(form, L.save_x, v.buttons_y, v.ok_label, tui::tAction::Finished, 7);
  controls::add_button(form, L.cancel_x, v.buttons_y, v.cancel_label, tui::tAction::Escaped, 7);
  const bool saved = form.Go() == tui::tAction::Finished;
  if (saved) {
    for (auto& [line, item] : fields) {
      std::string& value = values[static_cast<std::size_t>(line - 1)];
      if (auto* n = dynamic_cast<controls::QVIntIOOBJ*>(item)) value = std::to_string(n->GetValue());
      else value = static_cast<controls::QVStringIOOBJ*>(item)->GetValue();
    }
  }
  box.remove();
  st.aborted = !saved;
  return saved;
}

void end(tui::Ui& ui) { controls::Frame(ui, controls::FrameMode::installer()).ClearDesktop(); }

}  // namespace

void Edit_QTX(InstallState& st, tui::Ui& ui) {
  const Variant v{control::forms::kQtxForm, {2, 4}, 16, 14, "  ~C~ontinue  ", " ~A~bort ",
                  {{5, "Enter the SYSOP's initials"}}, {}, {{3, 8}, {6, 10}, {7, 12}}};
  control::QtxCtl c = control::load_qtx_ctl(st.dest);
  Lines l = {c.mer_id, c.xtrn_path, c.pay_to, c.dbf_path, c.sysop_in, c.reg_to, c.msg_path};
  if (run_form(st, ui, v, l))
    control::save_qtx_ctl(st.dest, control::QtxCtl{l[0], l[1], l[2], l[3], l[4], l[5], l[6]},
                          control::Writer::Installer);
  end(ui);
}

void Edit_QTXSEND(InstallState& st, tui::Ui& ui) {
  const Variant v{control::forms::kQtxSendForm, {6}, 16, 14, "  ~C~ontinue  ", " ~A~bort ", {}, {}, {}};
  control::QtxSendCtl c = control::load_qtxsend_ctl(st.dest, control::Writer::Installer);
  Lines l = {c.com_pt, c.baud, c.initl, c.rur, c.login, c.dbfiles};
  if (run_form(st, ui, v, l))
    control::save_qtxsend_ctl(st.dest, control::QtxSendCtl{l[0], l[1], l[2], l[3], l[4], l[5]},
                              control::Writer::Installer);
  end(ui);
}

void Edit_FIDO(InstallState& st, tui::Ui& ui) {
  const Variant v{control::forms::kFidoForm, {}, 14, 12, "  ~S~ave  ", " ~C~ancel ", {},
                  {{2, 2}, {3, 3}, {4, 4}, {5, 5}}, {}};
  control::FidoCtl c = control::load_fido_ctl(st.dest);
  Lines l = {c.fidopath, std::to_string(c.zone), std::to_string(c.net), std::to_string(c.node),
             std::to_string(c.point), c.semfile};
  if (run_form(st, ui, v, l))
    control::save_fido_ctl(st.dest, control::FidoCtl{l[0], control::parse_number_line(l[1]),
                                                     control::parse_number_line(l[2]),
                                                     control::parse_number_line(l[3]),
                                                     control::parse_number_line(l[4]), l[5]});
  end(ui);
}

}  // namespace installer
