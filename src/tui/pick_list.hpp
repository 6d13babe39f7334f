#pragma once
// A pick list: a window over a list of strings with a highlight bar. The
// caller sets the window, the colours, which keys end the list and an
// optional key hook; the list reports the highlighted entry and how it ended.
// Only the rows in view are drawn, so a list of 32767 entries opens and
// scrolls as fast as a short one.
//
//   PickListOptions options;
//   options.window = {.x1 = 14, .y1 = 3, .x2 = 66, .y2 = 21, .title = " Select a Shipper "};
//   options.column_width = 51;
//   options.ends_on_insert = true;
//   options.start = last_pick;
//   options.key_hook = [&](int key, int, int, int) {
//     if (key == keys::kF1) show_help(13);
//     return HookAnswer::Pass;
//   };
//   PickResult r = run_pick_list(ui, options, lines);
//   // r.entry counts from 1; r.ended says Enter, Escape, Insert, Close or Hook.
//
// Typing a letter jumps to the next entry that starts with what was typed
// (letters typed in quick succession build one text); Ctrl+F searches the
// entries' texts anywhere (tui/list_finder.hpp).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tui/box.hpp"
#include "tui/list_finder.hpp"
#include "tui/ui.hpp"
#include "tui/window.hpp"

namespace tui {

enum class PickEnd {
  Enter,   // Enter, or a double click on an entry
  Escape,  // Esc
  Insert,  // Ins
  Close,   // a click on the window's close icon
  Hook,    // the key hook asked the list to end
};

enum class HookAnswer {
  Pass,     // the list handles the key as if there were no hook
  Handled,  // the hook used the key up
  End,      // end the list now (PickEnd::Hook)
};

// Gets every key and click before the list does, with the pointer's cell and
// the highlighted entry (from 1).
using PickKeyHook = std::function<HookAnswer(int key, int x, int y, int highlighted)>;

// The entries' colours unless a list sets others: black on light grey, the
// bar white on blue.
inline constexpr Attr kPickNormal = 0x70;
inline constexpr Attr kPickHighlighted = 0x1F;

struct PickListOptions {
  // The window; its close icon shows only when a click on it ends the list.
  WindowLook window{.y1 = 2, .y2 = 24};
  // Width of the entries' column, highlight bar included; 0 or wider than
  // the body: the body's width.
  int column_width = 0;
  Attr normal = kPickNormal;
  Attr highlighted = kPickHighlighted;

  bool ends_on_enter = true;
  bool ends_on_escape = true;
  bool ends_on_insert = false;
  bool ends_on_close = true;

  // The entry highlighted first, from 1 (0 counts as 1). One that lies below
  // the rows in view becomes the top row, so the list reopens where the
  // sysop left it.
  int start = 1;
  PickKeyHook key_hook;

  // One further text per entry (it may have fewer) that Ctrl+E searches
  // besides the lines; none: Ctrl+E does nothing. Kept by the caller.
  const std::vector<std::string>* more_text = nullptr;
  // Where the last search is kept across lists (F3 goes on with it); none:
  // the list keeps it while it runs.
  FindMemory* find_memory = nullptr;
};

struct PickResult {
  int entry = 0;  // the highlighted entry, from 1; 0 only for an empty list
  int top = 0;    // the entry on the top row
  PickEnd ended = PickEnd::Escape;
  int key = 0;    // the key that ended the list (513 for a click)
};

PickResult run_pick_list(Ui& ui, const PickListOptions& options, const std::vector<std::string>& lines);

}  // namespace tui
