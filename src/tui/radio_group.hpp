#pragma once
// A boxed group of mutually exclusive items. The box's top border carries
// the title; item n stands on the n-th row inside, drawn as a marker of up
// to three characters (vOnStr when selected, vOffStr when not), a blank and
// its text. Each item may have a hotkey that the form finds from any field.
#include <string>
#include <string_view>
#include <vector>

#include "tui/item.hpp"

namespace tui {

class RadioIOOBJ : public VisibleIOOBJ {
 public:
  struct RadioItem {
    std::string text;  // a tilde pair marks the hot letter
    int hotkey = 0;
    bool Selected = false;
  };

  // The box spans `width` columns from x1 and rows y1 to y1 + depth: the
  // title row and `depth` - 1 item rows, the bottom border below them.
  RadioIOOBJ(int x1, int y1, int width, int depth, std::string_view title);

  void AddItem(std::string_view text, int hotkey, bool selected);
  // The first selected item (1-based), or the last item when none is.
  int GetValue() const;
  // Selects item n alone (nothing when n is not an item).
  void SetValue(int n);
  // No item selected (GetValue then reports the last).
  void clear_value() { select_only(0); }
  // The first selected item, 0 when none is.
  int selected_item() const;
  const std::vector<RadioItem>& items() const { return items_; }
  int active_item() const { return vActiveItem; }

  bool IsHotkey(int key) const override;
  void WriteLabel(Ui& ui, tStatus status) override;
  void Display(Ui& ui, tStatus status) override;
  tAction Select(Ui& ui, int key, int x, int y) override;
  tAction ProcessKey(Ui& ui, int key, int x, int y) override;

 protected:
  // The 1-based item whose hotkey is `key` (letters in upper case); 0 none.
  int item_of_hotkey(int key) const;
  // The 1-based item under the pointer; 0 none.
  int item_at(int x, int y) const;
  // Makes item n the only selected one.
  void select_only(int n);
  void draw_item(Ui& ui, int n, tStatus status);
  void draw_items(Ui& ui, tStatus status);

  int vTotalItems = 0;
  int vActiveItem = 1;
  std::string vOnStr = "(*)";
  std::string vOffStr = "( )";
  std::vector<RadioItem> items_;

 private:
  std::string title_;
};

}  // namespace tui
