#include "editor/help_viewer.hpp"

#include <cstdio>
#include <limits>

#include "editor/help_wrap.hpp"
#include "editor/list_look.hpp"
#include "editor/shell_frame.hpp"
#include "editor/startup.hpp"
#include "platform/text_file.hpp"
#include "tui/browse_window.hpp"

namespace editor {

namespace {
constexpr std::string_view kNoTopic = "There is no help text for this topic.";
// Where the topic number stands on the top line: column 75, or, when the
// line shows the vendor (columns 64 to 80), just left of its bar.
constexpr int kNumberX = 75;
constexpr int kNumberBesideVendorX = 58;
}  // namespace

std::vector<std::string> help_display_lines(std::string_view korvdir, int n) {
  platform::TextReader helpfile(std::string(korvdir) + std::string(kHelpFileName));
  std::string line;
  for (int i = 1; i < n; ++i)
    if (!helpfile.next_line(line, 0)) return {std::string(kNoTopic)};
  if (n < 1 || !helpfile.next_line(line, std::numeric_limits<std::size_t>::max()))
    return {std::string(kNoTopic)};
  return wrap_help_topic(line);
}

void ShowHelp(const EditorState& st, tui::Ui& ui, int n) {
  std::vector<std::string> LL = help_display_lines(st.korvdir, n);

  widgets::Frame frame = editor_frame(st, ui);
  frame.SaveHelps();  // the whole screen with the cursor and its shape

  frame.TopHelp("~ESC~-Exit Help");
  char number[16];
  std::snprintf(number, sizeof number, "[%03d]", n);
  ui.screen.write(frame.mode().activevendor ? kNumberBesideVendorX : kNumberX, 1, number,
                  widgets::Frame::kLineColour);
  frame.BottomHelp("Scroll thru text with the up & down arrows or use the scroll bar");

  tui::run_browse(ui, kHelpWindow, LL);

  while (ui.terminal.button_down()) {
    tui::Event ignored;
    ui.poll_event(20, ignored);
  }

  frame.RestoreHelps();
}

}  // namespace editor
