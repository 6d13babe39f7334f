#pragma once
// A pull-down menu bar on row 1. Each bar item opens a submenu; items carry a
// text with a tilde-marked hot letter, an identifier that the bar returns
// when the item is chosen, and an enabled flag. An item whose text is "-" is
// a separator: it is numbered like the others but can never be chosen.
// Items are numbered from 1 in the order they are added.
//
//   Submenu files;
//   files.add(" ~O~pen ", 11);
//   files.add("-");
//   files.add(" E~x~it ", 99);
//   MenuBar bar;
//   bar.add(" ~F~ile ", std::move(files));
//   bar.add_special_key(keys::alt_key('X'), 99);
//   int code = bar.run(ui, /*pulled_down=*/false);  // 0: left with Esc
#include <string>
#include <vector>

#include "tui/ui.hpp"

namespace tui {

struct MenuItem {
  std::string text;
  int id = 0;
  bool enabled = true;

  bool separator() const { return text == "-"; }
  bool choosable() const { return enabled && !separator(); }
};

class Submenu {
 public:
  void add(std::string text, int id = 0, bool enabled = true);
  // Numbers that name no item are ignored.
  void set_enabled(int n, bool enabled);
  void set_active(int n);

  int count() const { return static_cast<int>(items_.size()); }
  int active() const { return active_; }
  const MenuItem& item(int n) const { return items_.at(static_cast<std::size_t>(n - 1)); }

  // Moves the highlight to a choosable item, `step` (+1 or -1) at a time,
  // starting with the active item itself when `include_active`.
  void move_active(int step, bool include_active);
  // The choosable item whose hot letter is `letter` (either case), 0 when none.
  int find_hot(char letter) const;

 private:
  std::vector<MenuItem> items_;
  int active_ = 1;
};

class MenuBar {
 public:
  void add(std::string text, Submenu submenu, bool enabled = true);
  void set_enabled(int n, bool enabled);
  // A key that ends the bar at once with `code`, also while a submenu is down.
  void add_special_key(int key, int code);

  // The bar item that is highlighted when the bar runs (and the one that led
  // to the last code). Numbers that name no item are ignored.
  void set_active(int n);
  int active() const { return active_; }
  // The active item of the active bar item's submenu.
  void set_active_sub(int n);
  int active_sub() const;

  int count() const { return static_cast<int>(bars_.size()); }
  const Submenu& submenu(int n) const { return bars_.at(static_cast<std::size_t>(n - 1)).menu; }

  // Runs the bar until an item or a special key gives a code; returns 0 when
  // the sysop leaves the bar with Esc. `pulled_down` opens the active bar
  // item's submenu at once, as if Enter had been pressed on the bar. What the
  // bar and its submenus covered is put back before it returns.
  int run(Ui& ui, bool pulled_down = false);

 private:
  struct BarItem {
    std::string text;
    Submenu menu;
    bool enabled = true;
  };
  struct SpecialKey {
    int key;
    int code;
  };
  struct Box {
    int x1, y1, x2, y2;
  };
  class Run;

  bool bar_enabled(int n) const;
  int bar_x(int n) const;
  int bar_item_at(int x, int y) const;
  // The enabled bar item whose hot letter is `letter`, 0 when none.
  int find_bar_hot(char letter) const;
  Box submenu_box(int n) const;
  void step_active(int step);
  void draw_bar(Ui& ui) const;
  void draw_submenu(Ui& ui) const;

  std::vector<BarItem> bars_;
  std::vector<SpecialKey> special_keys_;
  int active_ = 1;
};

}  // namespace tui
