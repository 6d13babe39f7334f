/*
 * Keeps a group's items and their selection, draws them in a bordered box and moves the selection
 * with clicks and arrow keys. Item n sits on row Y1 + n, and both hit tests and drawing skip rows
 * on or below the bottom border. The active item is the one drawn highlighted and moved by the
 * keys; each move selects it alone.
 */
#include "tui/radio_group.hpp"

#include "tui/box.hpp"
#include "tui/keys.hpp"

namespace tui {

namespace {
int upcase_key(int key) {
  // Only ASCII a to z are raised and other codes pass unchanged, so hotkeys match letters in
  // either case.
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}
}  // namespace

RadioIOOBJ::RadioIOOBJ(int x1, int y1, int width, int depth, std::string_view title)
    : title_(title) {
  // x1 10, y1 5, width 20 and depth 4 give columns 10 to 29 and rows 5 to 9, with items on rows 6
  // to 8.
  vBoundary = Boundary{x1, y1, x1 + width - 1, y1 + depth};
}

void RadioIOOBJ::AddItem(std::string_view text, int hotkey, bool selected) {
  // Adding a selected item does not clear the others, so more than one may be selected until
  // select_only runs.
  items_.push_back(RadioItem{std::string(text), hotkey, selected});
  vTotalItems = static_cast<int>(items_.size());
}

int RadioIOOBJ::GetValue() const {
  for (int i = 0; i < vTotalItems; ++i)
    if (items_[static_cast<std::size_t>(i)].Selected) return i + 1;
  return vTotalItems;
}

int RadioIOOBJ::selected_item() const {
  for (int i = 0; i < vTotalItems; ++i)
    if (items_[static_cast<std::size_t>(i)].Selected) return i + 1;
  return 0;
}

void RadioIOOBJ::SetValue(int n) {
  if (n >= 1 && n <= vTotalItems) select_only(n);
}

void RadioIOOBJ::select_only(int n) {
  // An n outside 1..vTotalItems, such as 0, leaves no item selected.
  for (int i = 0; i < vTotalItems; ++i) items_[static_cast<std::size_t>(i)].Selected = i + 1 == n;
}

int RadioIOOBJ::item_of_hotkey(int key) const {
  if (key == 0) return 0;
  for (int i = 0; i < vTotalItems; ++i) {
    int hk = items_[static_cast<std::size_t>(i)].hotkey;
    // Items without a hotkey never match, and when hotkeys repeat the first item wins.
    if (hk != 0 && upcase_key(hk) == upcase_key(key)) return i + 1;
  }
  return 0;
}

int RadioIOOBJ::item_at(int x, int y) const {
  // The pointer must lie strictly between the side borders, on an item row above the bottom
  // border.
  if (x <= vBoundary.X1 || x >= vBoundary.X2) return 0;
  int n = y - vBoundary.Y1;
  return n >= 1 && n <= vTotalItems && y < vBoundary.Y2 ? n : 0;
}

bool RadioIOOBJ::IsHotkey(int key) const {
  return ItemIOOBJ::IsHotkey(key) || item_of_hotkey(key) != 0;
}

void RadioIOOBJ::WriteLabel(Ui& ui, tStatus status) {
  // The group's caption is its title in the top border.
  VisibleIOOBJ::WriteLabel(ui, status);
  const Boundary& b = vBoundary;
  Attr a = status == tStatus::HiStatus ? ui.theme.label_on : ui.theme.label_off;
  draw_border(ui.screen, b.X1, b.Y1, b.X2, b.Y2, Border::Single, ui.theme.label_off);
  if (!title_.empty()) draw_title(ui.screen, b.X1, b.X2, b.Y1, " " + title_ + " ", a);
}

void RadioIOOBJ::draw_item(Ui& ui, int n, tStatus status) {
  const RadioItem& item = items_[static_cast<std::size_t>(n - 1)];
  const Boundary& b = vBoundary;
  Attr norm = ui.theme.radio_off, hot = ui.theme.radio_off_hot;
  if (status == tStatus::Off) {
    norm = hot = ui.theme.field_inactive;
  } else if (status == tStatus::HiStatus && n == vActiveItem) {
    norm = ui.theme.radio_on;
    hot = ui.theme.radio_on_hot;
  }
  int y = b.Y1 + n;
  if (y >= b.Y2) return;
  ui.screen.fill(b.X1 + 1, y, b.X2 - 1, y, ' ', norm);
  std::string marker = item.Selected ? vOnStr : vOffStr;
  ui.screen.write(b.X1 + 1, y, marker, norm);
  int x = b.X1 + 1 + static_cast<int>(marker.size()) + 1;
  // Cut at the border, tildes not counted.
  std::string text;
  int room = b.X2 - x;
  int shown = 0;
  for (char c : item.text) {
    // Visible characters fill the columns from x to the one before the right border; tildes before
    // the cut are copied but not counted: X1 10, X2 29 and a three-character marker give x 15 and
    // room for 14.
    if (c != '~' && shown++ >= room) break;
    text += c;
  }
  write_hot(ui.screen, x, y, text, norm, hot);
}

void RadioIOOBJ::draw_items(Ui& ui, tStatus status) {
  for (int n = 1; n <= vTotalItems; ++n) draw_item(ui, n, status);
}

void RadioIOOBJ::Display(Ui& ui, tStatus status) {
  const Boundary& b = vBoundary;
  for (int y = b.Y1 + 1; y < b.Y2; ++y) ui.screen.fill(b.X1 + 1, y, b.X2 - 1, y, ' ', ui.theme.radio_off);
  draw_items(ui, status);
}

tAction RadioIOOBJ::Select(Ui& ui, int, int, int) {
  vActiveItem = GetValue();
  WriteLabel(ui, tStatus::HiStatus);
  Display(ui, tStatus::HiStatus);
  show_message(ui);
  ui.screen.set_cursor_shape(CursorShape::Hidden);
  return tAction::None;
}

tAction RadioIOOBJ::ProcessKey(Ui& ui, int key, int x, int y) {
  if (vTotalItems == 0) return tAction::None;
  int n = 0;
  if (key == keys::kLeftClick) n = item_at(x, y);
  else if (key == keys::kDown) n = vActiveItem % vTotalItems + 1;
  else if (key == keys::kUp) n = vActiveItem == 1 ? vTotalItems : vActiveItem - 1;
  if (n != 0) {
    vActiveItem = n;
    select_only(n);
    Display(ui, tStatus::HiStatus);
  }
  return tAction::None;
}

}  // namespace tui
