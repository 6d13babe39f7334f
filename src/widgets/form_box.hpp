#pragma once
// What every editing form of the editor and the installer has around its
// fields, so a screen only declares its fields and buttons:
//
//   widgets::FormBox box(ui, 2, 3, 78, 17, " Payment Method Information ");
//   tui::FormOBJ form(ui);
//   widgets::add_form_keys(form, [&](int id) { show_topic_of(id); });
//   form.AddItem(paymethod);                       // the fields, in Tab order
//   widgets::add_button(form, 16, 15, "  ~S~ave  ", tui::tAction::Finished, 6);
//   switch (form.go()) { ... }
#include <string>
#include <string_view>

#include "tui/button.hpp"
#include "tui/form.hpp"
#include "tui/ui.hpp"
#include "tui/window.hpp"

namespace widgets {

// The box of a form: body and double border in the form colour (IOSCR_COL),
// the title centred in its top border in the title colour (IOTIT_COL), a
// shadow. Drawn at once; what it covered comes back when it goes.
class FormBox : public tui::Window {
 public:
  FormBox(tui::Ui& ui, int x1, int y1, int x2, int y2, std::string title);
};

// The keys every form registers before its fields, in the order the forms
// add them: F1 (Help) when the form has a help hook, which then gets the
// focused field's identifier; the control keys (Tab, Shift+Tab, F10, Esc);
// Up (PrevField) and Down (NextField). The installer's forms have no help.
void add_form_keys(tui::FormOBJ& form, tui::FormOBJ::HelpHook help = {});

// A button whose hotkey is Alt + the hot letter of its label ("  ~S~ave  "
// answers to Alt+S), with the identifier the help hook sees on it and the
// message the prompt line shows while it has the focus.
tui::Strip3dIOOBJ& add_button(tui::FormOBJ& form, int x, int y, std::string_view label,
                              tui::tAction action, int id, std::string_view message = {});

}  // namespace widgets
