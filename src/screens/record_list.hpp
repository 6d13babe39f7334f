#pragma once
// The screen every record list of the editor shares (products, categories,
// shippers, payment methods): one line per record in file order and an
// empty line after the last, the one where Ins appends. Enter chooses, Ins
// asks for a new record before the highlighted line, Esc or the close icon
// leaves; F1 shows the list's help. Each list brings its look (its preset
// in editor/list_look.hpp) and its line builder:
//
//   int n = screens::pick_record(st, ui, editor::kShipperList, shipper_list_lines(file), st.lastprodpick);
//   // st.status says how the list ended; n is the record's position.
//
// and runs the edit loop around it with edit_record_list.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/record_moves.hpp"
#include "editor/editor_state.hpp"
#include "editor/list_look.hpp"
#include "tui/ui.hpp"

namespace screens {

// How a record list ended (EditorState::status).
inline constexpr int kListChosen = 0;  // Enter on a record
inline constexpr int kListLeft = 1;    // Esc or the close icon
inline constexpr int kListInsert = 2;  // Ins

// Positions are 16-bit: a list holds at most as many records as a record
// file may (catalogue/record_moves.hpp), and Ins does nothing on a full one
// (one record more and the numbers would wrap).
inline constexpr std::size_t kMostRecords = catalogue::kMaxRecords;

// Shows the records' lines and the empty last line, highlighting entry
// `lastpick` (from 1; 0 is the first); one below the first screenful opens
// as the top row. Enter on the empty line shows the list again; so does Ins
// on a full list or while `may_insert` says no. Sets st.status and `lastpick` (the entry
// highlighted at the end) and returns lastpick - 1: the chosen record's
// position, or the record count for the empty line. Ctrl+F searches the
// lines; with `more_text` (one text per record) Ctrl+E searches those too.
int pick_record(editor::EditorState& st, tui::Ui& ui, const editor::ListLook& look,
                std::vector<std::string> lines, int& lastpick,
                const std::function<bool()>& may_insert = {},
                const std::vector<std::string>& more_text = {});

// The loop of a record list: `pick` shows the list (and sets st.status);
// a chosen record is edited, Ins makes a new record at the place and edits
// it at once; Esc ends the loop. `lastpick` starts at the first entry.
struct RecordListSteps {
  std::function<int()> pick;
  std::function<void(int position)> edit;
  std::function<void(int position)> insert;
};
void edit_record_list(editor::EditorState& st, int& lastpick, const RecordListSteps& steps);

}  // namespace screens
