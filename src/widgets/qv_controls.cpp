/*
 * Gives the QV field classes their keys. Text and integer fields share line_edit_key; the
 * fixed-real field edits the same way but never jumps when full. The yes/no field toggles or sets
 * its value, and the radio group moves or chooses its active item. For the editing fields, Enter
 * and Down return NextField and Up returns PrevField; a radio group that changed returns Signal
 * instead.
 */
#include "widgets/qv_controls.hpp"

#include "tui/keys.hpp"

namespace widgets {

namespace keys = tui::keys;
using tui::tAction;
using tui::tStatus;

namespace {

// Text and integer fields share their key handling.
tAction line_edit_key(tui::LineEditIOOBJ& f, tui::Ui& ui, int key) {
  f.edit_key(ui, key);
  tAction result = tAction::None;
  // Jump when full: after edit_key, a printable key (32..255) that leaves the text at max_length
  // with the cursor at its end moves on; for example, with max 3, typing the third character.
  if ((f.get_rules() & tui::JumpIfFull) != 0 && key >= 32 && key <= 255 &&
      static_cast<int>(f.text().size()) >= f.max_length() && f.cursor() >= f.max_length())
    result = tAction::NextField;
  // clear_first_key runs only for key codes 1..254, so higher codes leave that state as it was.
  if (key >= 1 && key <= 254) f.clear_first_key();
  f.MoveCursor(ui);
  // These outrank a jump: Up returns PrevField even when the field is full.
  if (key == keys::kEnter || key == keys::kDown) return tAction::NextField;
  if (key == keys::kUp) return tAction::PrevField;
  return result;
}

}  // namespace

tAction QVStringIOOBJ::ProcessKey(tui::Ui& ui, int key, int, int) { return line_edit_key(*this, ui, key); }

tAction QVIntIOOBJ::ProcessKey(tui::Ui& ui, int key, int, int) { return line_edit_key(*this, ui, key); }

tAction QVFixedRealIOOBJ::ProcessKey(tui::Ui& ui, int key, int, int) {
  edit_key(ui, key);
  if (key >= 1 && key <= 255) clear_first_key();
  MoveCursor(ui);
  if (key == keys::kEnter || key == keys::kDown) return tAction::NextField;
  if (key == keys::kUp) return tAction::PrevField;
  return tAction::None;
}

tAction QVBooleanIOOBJ::ProcessKey(tui::Ui& ui, int key, int, int) {
  // Space, a click, Up or Down toggle the value; Y or N then set it outright, and the field is
  // redrawn either way.
  if (key == keys::kSpace || key == keys::kLeftClick || key == keys::kUp || key == keys::kDown) {
    vInput = !vInput;
    Display(ui, tStatus::HiStatus);
  }
  if (key == keys::kLeftClick) ui.sleep_ms(kClickPauseMs);
  if (key == 'y' || key == 'Y') vInput = true;
  if (key == 'n' || key == 'N') vInput = false;
  Display(ui, tStatus::HiStatus);
  return key == keys::kEnter ? tAction::NextField : tAction::None;
}

QVRadioIOobj::QVRadioIOobj(int X1, int Y1, int width, int depth, std::string_view Title)
    : tui::RadioIOOBJ(X1, Y1, width, depth, Title) {
  // The byte between the parentheses marks the chosen item.
  vOnStr = std::string("(") + '\x04' + ")";
  vOffStr = "( )";
}

tAction QVRadioIOobj::ProcessKey(tui::Ui& ui, int key, int x, int y) {
  bool changed = false;
  int n = item_of_hotkey(key);
  auto choose = [&](int item) {
    vActiveItem = item;
    // Items are numbered from 1; an item already selected is not redrawn.
    if (!items_[static_cast<std::size_t>(item - 1)].Selected) {
      select_only(item);
      draw_items(ui, tStatus::HiStatus);
    }
  };
  if (n != 0) {
    if (n != vActiveItem) {
      changed = true;
      choose(n);
    }
  } else if (key == keys::kLeftClick) {
    changed = true;
    n = item_at(x, y);
    if (n != 0) choose(n);
  } else if ((key == keys::kDown || key == keys::kUp) && vTotalItems > 0) {
    changed = true;
    for (auto& item : items_) item.Selected = false;
    draw_item(ui, vActiveItem, tStatus::Norm);
    // Down wraps from vTotalItems to 1 and Up from 1 to vTotalItems: with 3 items, 3 % 3 + 1 = 1.
    if (key == keys::kDown) vActiveItem = vActiveItem % vTotalItems + 1;
    else vActiveItem = vActiveItem == 1 ? vTotalItems : vActiveItem - 1;
    items_[static_cast<std::size_t>(vActiveItem - 1)].Selected = true;
    draw_item(ui, vActiveItem, tStatus::HiStatus);
  }
  if (changed) return tAction::Signal;
  return key == keys::kEnter ? tAction::NextField : tAction::None;
}

tAction QVRadioIOobj::Select(tui::Ui& ui, int key, int x, int y) {
  tui::RadioIOOBJ::Select(ui, key, x, y);
  // The key that brought the focus may already choose an item: its hotkey,
  // or a click on it.
  int n = item_of_hotkey(key);
  if (n == 0 && key == keys::kLeftClick) n = item_at(x, y);
  if (n != 0) {
    vActiveItem = n;
    if (!items_[static_cast<std::size_t>(n - 1)].Selected) select_only(n);
    draw_items(ui, tStatus::HiStatus);
  }
  return tAction::None;
}

}  // namespace widgets
