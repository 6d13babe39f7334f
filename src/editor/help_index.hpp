#pragma once
// The help index, F1 on the menu bar: every topic of korv_ed.hlp by its
// number and title, in a list that searches like the others (Ctrl+F the
// titles, Ctrl+E the topics' whole texts). Enter reads the highlighted
// topic and comes back to the index; Esc leaves.
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_state.hpp"
#include "tui/ui.hpp"

namespace editor {

// One line per topic (line of the help file): the topic number right-aligned
// in 3 columns, two blanks and the title (the text up to the first tilde),
// and beside it the topic's text with its tildes as blanks, for Ctrl+E.
struct HelpIndexTexts {
  std::vector<std::string> lines;
  std::vector<std::string> texts;
};
HelpIndexTexts help_index_texts(std::string_view korvdir);

void show_help_index(EditorState& st, tui::Ui& ui);

}  // namespace editor
