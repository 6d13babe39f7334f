#pragma once
// The look of every pick list the editor shows, in one place: a small value
// per list (window and title, the entries' column and colours, the keys that
// end it, its F1 topic and its bottom-line hints) and one way to run a list
// in it. A list names its preset:
//
//   show_list_hints(st, ui, kVendorList);
//   tui::PickResult r = run_list(st, ui, kVendorList, lines);
//
// The help viewer's browse window takes its window look from here too.
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_state.hpp"
#include "tui/pick_list.hpp"
#include "tui/ui.hpp"
#include "tui/window.hpp"
#include "widgets/screen_frame.hpp"

namespace editor {

struct ListLook {
  tui::WindowLook window{};
  int column_width = 0;  // the entries' column; 0: the body's width
  tui::Attr normal = tui::kPickNormal;
  tui::Attr highlighted = tui::kPickHighlighted;
  bool ends_on_insert = false;  // Ins ends the list: a record list's insert
  int help_topic = 0;           // F1: the list's topic in korv_ed.hlp; 0: none
  std::string_view hints{};     // the bottom line, before the search keys
};

// The bottom line of a list in `look`: its hints and the search keys, Ctrl+E
// too when the list has further texts to search.
void show_list_hints(const EditorState& st, tui::Ui& ui, const ListLook& look, bool more_text = false);

// Runs a pick list in `look` on `lines` with entry `start` (from 1)
// highlighted first. F1 shows the look's topic, the last search is kept in
// st.lastfind for F3, and Ctrl+E searches `more_text` (one text per line)
// when there is one.
tui::PickResult run_list(EditorState& st, tui::Ui& ui, const ListLook& look, const std::vector<std::string>& lines,
                         int start = 1, const std::vector<std::string>* more_text = nullptr);

inline constexpr std::string_view kRecordListHints = "~ENTER~ select   ~INS~ insert   ~ESC~ Abort";

// A list of a file's records: Enter edits, Ins asks for a new record.
constexpr ListLook record_list(const tui::WindowLook& window, int column_width, int help_topic) {
  return {.window = window,
          .column_width = column_width,
          .ends_on_insert = true,
          .help_topic = help_topic,
          .hints = kRecordListHints};
}

inline constexpr ListLook kProductList =
    record_list({.x1 = 4, .y1 = 3, .x2 = 76, .y2 = 21, .title = " Select a Product "}, 71, 12);
inline constexpr ListLook kCategoryList =
    record_list({.x1 = 18, .y1 = 3, .x2 = 54, .y2 = 21, .title = " Select a Category "}, 36, 9);
inline constexpr ListLook kShipperList =
    record_list({.x1 = 14, .y1 = 3, .x2 = 66, .y2 = 21, .title = " Select a Shipper "}, 51, 13);
inline constexpr ListLook kPayMethodList =
    record_list({.x1 = 10, .y1 = 3, .x2 = 70, .y2 = 21, .title = " Select a Pay Method "}, 61, 20);

// F2 in the product form: the category list's window, without F1 or Ins.
inline constexpr ListLook kCategoryPicker{
    .window = {.x1 = 18, .y1 = 3, .x2 = 54, .y2 = 21, .title = " Select a Category "},
    .column_width = 36,
    .hints = "~ENTER~ select   ~ESC~ Abort"};

inline constexpr ListLook kVendorList{
    .window = {.x1 = 7, .y1 = 3, .x2 = 74, .y2 = 21, .title = " Select a Vendor "},
    .column_width = 63,
    .help_topic = 36,
    .hints = "~ENTER~ select  ~ESC~ Abort"};

// F1 on the menu bar: every topic by its number and title.
inline constexpr ListLook kHelpIndex{.window = {.x1 = 15, .y1 = 3, .x2 = 66, .y2 = 21, .title = " Help Index "},
                                     .hints = "~ENTER~ read   ~ESC~ Back"};

// The help viewer: the whole screen below the top line, no shadow. The
// title is drawn in HELP_ICON and the icons in HELP_TITL.
inline constexpr tui::WindowLook kHelpWindow{
    .x1 = 1,
    .y1 = 2,
    .x2 = 80,
    .y2 = 25,
    .title = " Help (Press [ESC] to end help) ",
    .colors = tui::WindowColors{widgets::HELP_BORD, widgets::HELP_BODY, widgets::HELP_TITL, widgets::HELP_ICON},
    .shadow = false};

}  // namespace editor
