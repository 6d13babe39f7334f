#pragma once
// The editor's forms for the three control files in its data root: QTX.CTL,
// QTXSEND.CTL and FIDO.CTL. Each loads its file (creating it with the
// defaults first when it is missing), shows one form of fixed fields, and
// rewrites the file only when the form ends with Save.
#include <functional>
#include <string>

#include "screens/control_forms/control_form_tables.hpp"
#include "forms/record_form.hpp"
#include "tui/ui.hpp"

namespace screens {

// What the editor lends a control-file form: the screen, the data root, the
// form's help and the frame.
struct ControlFormHost {
  tui::Ui& ui;
  std::string root;  // the data root, with its separator
  // F1: shows the focused item's help topic.
  std::function<void(int topic)> help;
  // Empties the bottom line before the form shows.
  std::function<void()> clear_bottom;
  // The empty desktop with its top and bottom lines, once the form is gone.
  std::function<void()> clear_desktop;
};

// Shows `table` on a file's values and, when it ends with Save, puts the
// fields the sysop changed back into them (the others, and lines no row
// edits, stay as read). True when saved. Without `help` the form has no F1.
template <class R>
bool run_control_form(tui::Ui& ui, const ::forms::FormTable<R>& table, R& values,
                      ::forms::BoundForm::HelpHook help = {}) {
  ::forms::RecordForm<R> form(ui, table, std::move(help));
  form.load(values);
  const bool saved = form.run() == tui::tAction::Finished;
  if (saved) form.store(values);
  form.remove_box();
  return saved;
}

void Edit_QTX(ControlFormHost& host);
void Edit_QTXSEND(ControlFormHost& host);
void Edit_FIDO(ControlFormHost& host);

}  // namespace screens
