/*
 * Runs a record list until the sysop chooses a record, asks to insert one, or leaves, and reports
 * which through st.status. pick_record appends an empty line after the records so that its
 * position, the record count, names the place to append. edit_record_list calls the pick step
 * again after each edit or insert and stops only once st.status reads kListLeft.
 */
#include "screens/record_list.hpp"

#include <string>

#include "editor/shell_frame.hpp"

namespace screens {

int pick_record(editor::EditorState& st, tui::Ui& ui, const editor::ListLook& look,
                std::vector<std::string> lines, int& lastpick,
                const std::function<bool()>& may_insert, const std::vector<std::string>& more_text) {
  st.status = kListChosen;
  const bool full = lines.size() >= kMostRecords;
  editor::show_list_hints(st, ui, look, !more_text.empty());
  lines.emplace_back();  // the place to append
  // This is one-based, like r.entry: with 3 records the empty line is entry 4, and returning
  // lastpick - 1 gives position 3.
  const int empty_entry = static_cast<int>(lines.size());

  for (;;) {
    const tui::PickResult r =
        editor::run_list(st, ui, look, lines, lastpick, more_text.empty() ? nullptr : &more_text);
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
      // An empty may_insert allows every insert; one that returns false shows the list again.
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
