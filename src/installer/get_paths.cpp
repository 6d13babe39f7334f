#include "installer/get_paths.hpp"

#include "controls/form_box.hpp"
#include "controls/korvhelp.hpp"
#include "controls/qv_controls.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "tui/form.hpp"
#include "tui/keys.hpp"

namespace installer {

namespace {

constexpr int kFromId = 1;
constexpr int kToId = 2;
constexpr int kButtonId = 3;

controls::Frame frame(tui::Ui& ui) { return controls::Frame(ui, controls::FrameMode::installer()); }

void setup_field(controls::QVStringIOOBJ& field, std::string_view label, std::string_view value,
                 std::string_view prompt, int id) {
  field.SetLabel(label);
  field.SetUpperCase(true);
  field.SetValue(value);
  field.SetMessage(2, 25, prompt);
  field.SetID(id);
}

}  // namespace

void Get_Paths(InstallState& st, tui::Ui& ui) {
  controls::FormBox box(ui, 5, 6, 75, 14, " Koraven Install ");
  tui::FormOBJ form(ui);
  controls::add_form_keys(form);

  auto& frompath = form.Make<controls::QVStringIOOBJ>(20, 8, 50);
  setup_field(frompath, "Install FROM", "A:\\", "Enter the path to the source files", kFromId);
  auto& topath = form.Make<controls::QVStringIOOBJ>(20, 10, 50);
  setup_field(topath, "Install TO", "C:\\KORAVEN\\",
              "Enter the path to where you want to install the koraven (drive letter required)", kToId);
  controls::add_button(form, 25, 12, "  ~C~ontinue  ", tui::tAction::Finished, kButtonId);
  auto& abort = controls::add_button(form, 45, 12, " ~A~bort ", tui::tAction::Escaped, kButtonId);

  // Abort needs no valid source folder: its key and its click end the form
  // before the focus leaves Install FROM, which would be refused.
  form.SetCharHook([&abort](int& key, int& x, int& y, int&) {
    if (key == tui::keys::alt_key('A') || (key == tui::keys::kLeftClick && abort.Ontarget(x, y)))
      return tui::tAction::Escaped;
    return tui::tAction::None;
  });

  // updatehook: Install FROM may only be left for a folder holding qtx.zip.
  // The finish key leaves the field too, so Continue cannot go around it.
  form.SetLeaveHook([&](int& id) {
    if (id == kFromId && !platform::file_exists(platform::fixpath(frompath.GetValue()) + kQtxArchive)) {
      id = tui::kKeepFocus;
      st.ms = controls::messagerec::of("Error!", {" Invalid Install Path ", "",
                                                  " Some of the files required for install ",
                                                  " were not found in the path you specified ", "",
                                                  " Please try again. "});
      frame(ui).ErrorMsg(st.ms);
    }
    return tui::tAction::Refresh;
  });

  if (form.Go() == tui::tAction::Finished) {
    st.source = platform::fixpath(frompath.GetValue());
    st.dest = platform::fixpath(topath.GetValue());
    st.aborted = false;
  } else {
    st.aborted = true;
  }
  box.remove();
  frame(ui).ClearDesktop();
}

}  // namespace installer
