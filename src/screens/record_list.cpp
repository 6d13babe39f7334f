#include "screens/record_list.hpp"

#include <string>

#include "editor/help_entry.hpp"
#include "editor/shell_frame.hpp"
#include "tui/pick_list.hpp"

namespace screens {

int pick_record(editor::EditorState& st, tui::Ui& ui, const RecordListLook& look,
                std::vector<std::string> lines, int& lastpick,
                const std::function<bool()>& may_insert, const std::vector<std::string>& more_text) {
  st.status = kListChosen;
  const bool full = lines.size() >= kMostRecords;
  std::string hints = "~ENTER~ select   ~INS~ insert   ~ESC~ Abort";
  hints += editor::kFindHint;
  if (!more_text.empty()) hints += editor::kFindMoreHint;
  editor::editor_frame(st, ui).BottomHelp(hints);
  lines.emplace_back();  // the place to append
  const int empty_entry = static_cast<int>(lines.size());

  tui::PickListOptions options;
  options.x1 = look.x1;
  options.y1 = look.y1;
  options.x2 = look.x2;
  options.y2 = look.y2;
  options.title = std::string(look.title);
  options.border = tui::Border::Single;
  options.column_width = look.column_width;
  options.ends_on_insert = true;
  options.key_hook = editor::list_help_hook(st, ui, look.help_topic);
  options.find_memory = &st.lastfind;
  if (!more_text.empty()) options.more_text = &more_text;

  for (;;) {
    options.start = lastpick;
    const tui::PickResult r = tui::run_pick_list(ui, options, lines);
    lastpick = r.entry;
    if (r.ended == tui::PickEnd::Escape || r.ended == tui::PickEnd::Close) {
      st.status = kListLeft;
      break;
    }
    if (r.ended == tui::PickEnd::Insert) {
      if (full) {
        // Record numbers are 16-bit: one record more and they would wrap.
        editor::error_box(st, ui, "File Full",
                          {"This file holds " + std::to_string(kMostRecords) + " records,",
                           "the most it can. Delete one first."});
        continue;
      }
      if (!may_insert || may_insert()) {
        st.status = kListInsert;
        break;
      }
      continue;
    }
    // Enter on the empty line chooses nothing.
    if (r.entry != empty_entry) break;
  }
  return lastpick - 1;
}

void edit_record_list(editor::EditorState& st, int& lastpick, const RecordListSteps& steps) {
  lastpick = 0;
  do {
    const int position = steps.pick();
    if (st.status == kListChosen) {
      steps.edit(position);
    } else if (st.status == kListInsert) {
      steps.insert(position);
      steps.edit(position);
    }
  } while (st.status != kListLeft);
}

}  // namespace screens
