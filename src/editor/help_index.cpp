/*
 * Reads the help file into index lines and searchable topic texts, then runs the index list,
 * opening a topic on Enter and coming back to the same entry.
 */
#include "editor/help_index.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "editor/help_viewer.hpp"
#include "editor/list_look.hpp"
#include "editor/shell_frame.hpp"
#include "editor/startup.hpp"
#include "platform/text_file.hpp"

namespace editor {

namespace {
// Titles longer than this many columns are cut after the number.
constexpr std::size_t kTitleColumns = 45;
}  // namespace

HelpIndexTexts help_index_texts(std::string_view korvdir) {
  HelpIndexTexts index;
  platform::TextReader helpfile(std::string(korvdir) + std::string(kHelpFileName));
  std::string topic;
  // With no length limit, each topic line is read whole; its place in the file, counted from 1, is
  // its topic number.
  while (helpfile.next_line(topic, std::numeric_limits<std::size_t>::max())) {
    char number[16];
    // For the seventh line this gives "  7  " before the title.
    std::snprintf(number, sizeof number, "%3zu  ", index.lines.size() + 1);
    const std::string_view title = std::string_view(topic).substr(0, topic.find('~'));
    index.lines.push_back(number + std::string(title.substr(0, kTitleColumns)));
    std::replace(topic.begin(), topic.end(), '~', ' ');
    index.texts.push_back(std::move(topic));
  }
  return index;
}

void show_help_index(EditorState& st, tui::Ui& ui) {
  const HelpIndexTexts index = help_index_texts(st.korvdir);
  widgets::Frame frame = editor_frame(st, ui);
  frame.SaveHelps();
  frame.TopNormal();
  show_list_hints(st, ui, kHelpIndex, true);

  int start = 1;
  for (;;) {
    const tui::PickResult r = run_list(st, ui, kHelpIndex, index.lines, start, &index.texts);
    start = r.entry;
    // Esc, or an Enter without an entry, ends the loop; start keeps the last entry so the index
    // reopens on it.
    if (r.ended != tui::PickEnd::Enter || r.entry < 1) break;
    ShowHelp(st, ui, r.entry);
  }
  frame.RestoreHelps();
}

}  // namespace editor
