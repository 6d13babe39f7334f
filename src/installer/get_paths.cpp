#include "installer/get_paths.hpp"

#include <algorithm>
#include <string>

#include "forms/record_form.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/shown_path.hpp"
#include "tui/button.hpp"
#include "tui/keys.hpp"
#include "widgets/screen_frame.hpp"

namespace installer {

namespace {

using tui::tAction;

// The two paths as the form edits them.
struct InstallPaths {
  std::string frompath = "A:\\";
  std::string topath = "C:\\KORAVEN\\";
};

// The form's rows: the engine numbers them from 1.
constexpr int kFromId = 1;
constexpr int kToId = 2;
// The installer has no help: no topics.
const ::forms::ButtonRow kContinue{"  ~C~ontinue  ", 25, 12, tAction::Finished, 0};
const ::forms::ButtonRow kAbort{" ~A~bort ", 45, 12, tAction::Escaped, 0};

::forms::FormTable<InstallPaths> path_form() {
  using ::forms::member;
  using ::forms::text;
  return {
      {5, 6, 75, 14, " Koraven Install "},
      {
          text<member<&InstallPaths::frompath>>(20, 8, 50).labelled("Install FROM").upper()
              .prompt("Enter the path to the source files"),
          text<member<&InstallPaths::topath>>(20, 10, 50).labelled("Install TO").upper()
              .prompt("Enter the path to where you want to install the koraven (drive letter required)"),
      },
      {kContinue, kAbort},
  };
}

widgets::Frame frame(tui::Ui& ui) { return widgets::Frame(ui, widgets::FrameMode::installer()); }

// Under each path, on the row the form leaves free, the Linux folder it
// stands for: "A:\" and "C:\KORAVEN\" say nothing of where the files are.
constexpr int kFieldX = 20;
constexpr int kLinuxWidth = 54;  // to the column before the box's right edge

void show_linux_folder(tui::Ui& ui, int field_id, const std::string& dos) {
  const int y = field_id == kFromId ? 9 : 11;
  std::string shown = platform::linux_path(platform::fixpath(dos));
  if (static_cast<int>(shown.size()) > kLinuxWidth) shown = "..." + shown.substr(shown.size() - (kLinuxWidth - 3));
  ui.screen.fill(kFieldX - 6, y, kFieldX + kLinuxWidth - 1, y, ' ', ui.theme.label_off);
  ui.screen.write(kFieldX - 6, y, "Linux", ui.theme.label_off);
  ui.screen.write(kFieldX, y, shown, ui.theme.field_inactive);
}

bool holds_distribution(const std::string& folder) {
  return platform::file_exists(platform::fixpath(folder) + kQtxArchive);
}

// `text` cut into lines of at most `width`, each with a blank either side.
void add_wrapped(std::vector<std::string>& lines, std::string_view text, std::size_t width) {
  do {
    lines.push_back(" " + std::string(text.substr(0, width)) + " ");
    text.remove_prefix(std::min(width, text.size()));
  } while (!text.empty());
}

}  // namespace

std::vector<std::string> invalid_path_lines(std::string_view folder) {
  std::vector<std::string> lines = {" Invalid Install Path ", "", " Some of the files required for install ",
                                    " were not found in the path you specified ", "", " Please try again. "};
  const std::string dos = platform::fixpath(folder);
  std::string missing;
  for (const char* archive : {kQtxArchive, kDocsArchive})
    if (!platform::file_exists(dos + archive)) missing += (missing.empty() ? "" : ", ") + std::string(archive);
  lines.push_back("");
  lines.push_back(" Missing: " + missing + " ");
  lines.push_back(" Looked in the Linux folder: ");
  // The box's border and blanks leave 74 columns of the screen's 80.
  add_wrapped(lines, platform::host_path(dos), 72);
  return lines;
}

void Get_Paths(InstallState& st, tui::Ui& ui) {
  InstallPaths paths;
  ::forms::RecordForm<InstallPaths> form(ui, path_form());
  form.load(paths);
  show_linux_folder(ui, kFromId, paths.frompath);
  show_linux_folder(ui, kToId, paths.topath);

  // Abort needs no valid source folder: its key and its click end the form
  // before the focus leaves Install FROM, which would be refused.
  const tui::Strip3dIOOBJ abort(kAbort.x, kAbort.y, kAbort.label, 0, kAbort.action);
  form.form().set_char_hook([&abort](int& key, int& x, int& y, int&) {
    if (key == tui::keys::alt_key('A') || (key == tui::keys::kLeftClick && abort.Ontarget(x, y)))
      return tAction::Escaped;
    return tAction::None;
  });

  // updatehook: Install FROM may only be left for a folder holding qtx.zip.
  // The finish key leaves the field too, so Continue cannot go around it.
  form.form().set_leave_hook([&](int& id) {
    if (id == kFromId || id == kToId) show_linux_folder(ui, id, form.text(id));
    if (id == kFromId && !holds_distribution(form.text(kFromId))) {
      id = tui::kKeepFocus;
      st.ms = widgets::messagerec::of("Error!", invalid_path_lines(form.text(kFromId)));
      frame(ui).ErrorMsg(st.ms);
    }
    return tAction::Refresh;
  });

  if (form.run() == tAction::Finished) {
    form.store(paths);
    st.source = platform::fixpath(paths.frompath);
    st.dest = platform::fixpath(paths.topath);
    st.aborted = false;
  } else {
    st.aborted = true;
  }
  form.remove_box();
  frame(ui).ClearDesktop();
}

}  // namespace installer
