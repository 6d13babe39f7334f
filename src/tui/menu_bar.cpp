/*
 * Implements the menu bar and its submenus. Submenu and MenuBar keep items numbered from 1 with an
 * active number, and run() loops: it redraws the bar, and the open submenu if any, over a saved
 * copy of the screen, then hands each event to a MenuBar::Run. Run holds the open and dragging
 * state and turns keys and mouse presses into either a change of highlight or a final code; run()
 * then restores the screen and cursor and returns that code. Movement steps round modulo the
 * count, skipping disabled items and separators.
 */
#include "tui/menu_bar.hpp"

#include <algorithm>
#include <optional>

#include "platform/text.hpp"
#include "tui/box.hpp"
#include "tui/keys.hpp"

namespace tui {

namespace {
constexpr int kBarRow = 1;
constexpr int kFirstBarColumn = 2;

constexpr std::uint8_t kTeeLeft = 0xC3;   // ├
constexpr std::uint8_t kTeeRight = 0xB4;  // ┤
constexpr std::uint8_t kLine = 0xC4;      // ─

// The letter of a plain key, upper-cased; 0 for keys that are no character.
char letter_of(int key) {
  // Codes below 33 and above 255 give 0, which find_hot and find_bar_hot treat as no letter.
  if (key < 33 || key > 255) return 0;
  return platform::upcase(static_cast<char>(key));
}
}  // namespace

// --- Submenu ---------------------------------------------------------------

void Submenu::add(std::string text, int id, bool enabled) {
  items_.push_back(MenuItem{std::move(text), id, enabled});
}

void Submenu::set_enabled(int n, bool enabled) {
  if (n >= 1 && n <= count()) items_[static_cast<std::size_t>(n - 1)].enabled = enabled;
}

void Submenu::set_active(int n) {
  // No choosability check is made here; move_active with include_active is what lands the
  // highlight on a choosable item.
  if (n >= 1 && n <= count()) active_ = n;
}

void Submenu::move_active(int step, bool include_active) {
  int n = count();
  if (n == 0) return;
  // A stale active_ outside 1..count is clamped first, so the walk starts inside the list.
  int at = std::clamp(active_, 1, n);
  for (int tries = 0; tries < n; ++tries) {
    // 1-based wrap: with 5 items, +1 from 5 gives (5-1+1+5)%5+1 = 1, and -1 from 1 gives
    // (1-1-1+5)%5+1 = 5. Exactly n items are tested, the active one first with include_active and
    // last without, and active_ stays put if none is choosable.
    if (tries > 0 || !include_active) at = (at - 1 + step + n) % n + 1;
    if (item(at).choosable()) {
      active_ = at;
      return;
    }
  }
}

int Submenu::find_hot(char letter) const {
  if (letter == 0) return 0;
  for (int n = 1; n <= count(); ++n)
    if (item(n).choosable() && hot_letter(item(n).text) == letter) return n;
  return 0;
}

// --- MenuBar ---------------------------------------------------------------

void MenuBar::add(std::string text, Submenu submenu, bool enabled) {
  bars_.push_back(BarItem{std::move(text), std::move(submenu), enabled});
}

void MenuBar::set_enabled(int n, bool enabled) {
  if (n >= 1 && n <= count()) bars_[static_cast<std::size_t>(n - 1)].enabled = enabled;
}

void MenuBar::add_special_key(int key, int code) { special_keys_.push_back(SpecialKey{key, code}); }

void MenuBar::set_active(int n) {
  if (n >= 1 && n <= count()) active_ = n;
}

void MenuBar::set_active_sub(int n) {
  // Acts on the submenu of the currently active bar item; call set_active first to reach another
  // bar item's submenu.
  if (active_ >= 1 && active_ <= count()) bars_[static_cast<std::size_t>(active_ - 1)].menu.set_active(n);
}

int MenuBar::active_sub() const {
  if (active_ < 1 || active_ > count()) return 0;
  return submenu(active_).active();
}

bool MenuBar::bar_enabled(int n) const {
  return n >= 1 && n <= count() && bars_[static_cast<std::size_t>(n - 1)].enabled;
}

int MenuBar::bar_x(int n) const {
  int x = kFirstBarColumn;
  // Bar items sit side by side with no gap, each hot_length columns wide. Example: if item 1's
  // hot_length is 6, item 2 starts at column 2 + 6 = 8.
  for (int i = 1; i < n; ++i) x += hot_length(bars_[static_cast<std::size_t>(i - 1)].text);
  return x;
}

int MenuBar::bar_item_at(int x, int y) const {
  if (y != kBarRow) return 0;
  for (int n = 1; n <= count(); ++n) {
    int first = bar_x(n);
    // Hits use the same widths as drawing, so a click anywhere on an item's label, padding
    // included, selects it.
    if (x >= first && x < first + hot_length(bars_[static_cast<std::size_t>(n - 1)].text)) return n;
  }
  return 0;
}

MenuBar::Box MenuBar::submenu_box(int n) const {
  const Submenu& menu = submenu(n);
  int inner = 0;
  // Separators do not widen the box; they are stretched to the width the other items give.
  for (int i = 1; i <= menu.count(); ++i)
    if (!menu.item(i).separator()) inner = std::max(inner, hot_length(menu.item(i).text));
  // The items' text lines up under the bar item's text.
  int x1 = std::max(1, bar_x(n) - 1);
  int x2 = x1 + inner + 1;
  // A box that would cross the right edge is shifted left by the overflow, not narrowed. Example,
  // on an 80-column screen: x1 70 and inner 12 give x2 83, so x1 becomes 67 and x2 80.
  if (x2 > Screen::kWidth) {
    x1 = std::max(1, x1 - (x2 - Screen::kWidth));
    x2 = x1 + inner + 1;
  }
  // The top border is the row under the bar, item n is on row y1 + n, and the bottom border
  // follows the last item.
  return Box{x1, kBarRow + 1, x2, kBarRow + 2 + menu.count()};
}

int MenuBar::find_bar_hot(char letter) const {
  if (letter == 0) return 0;
  for (int n = 1; n <= count(); ++n) {
    const BarItem& b = bars_[static_cast<std::size_t>(n - 1)];
    if (b.enabled && hot_letter(b.text) == letter) return n;
  }
  return 0;
}

void MenuBar::step_active(int step) {
  int n = count();
  // Unlike Submenu::move_active, the active item is tested last, after n steps; with no bar item
  // enabled, active_ is left alone.
  int at = active_;
  for (int tries = 0; tries < n; ++tries) {
    at = (at - 1 + step + n) % n + 1;
    if (bars_[static_cast<std::size_t>(at - 1)].enabled) {
      active_ = at;
      return;
    }
  }
}

void MenuBar::draw_bar(Ui& ui) const {
  const Theme& t = ui.theme;
  // The whole row is cleared first, so nothing is left beyond the last item.
  ui.screen.fill(1, kBarRow, Screen::kWidth, kBarRow, ' ', t.menu_lo_norm);
  for (int n = 1; n <= count(); ++n) {
    const BarItem& b = bars_[static_cast<std::size_t>(n - 1)];
    // Disabled items use menu_off for both parts, so their hot letter is not marked; the active
    // item stays highlighted while its submenu is open.
    if (!b.enabled)
      write_hot(ui.screen, bar_x(n), kBarRow, b.text, t.menu_off, t.menu_off);
    else if (n == active_)
      write_hot(ui.screen, bar_x(n), kBarRow, b.text, t.menu_hi_norm, t.menu_hi_hot);
    else
      write_hot(ui.screen, bar_x(n), kBarRow, b.text, t.menu_lo_norm, t.menu_lo_hot);
  }
}

void MenuBar::draw_submenu(Ui& ui) const {
  const Theme& t = ui.theme;
  Screen& s = ui.screen;
  const Submenu& menu = submenu(active_);
  Box b = submenu_box(active_);
  draw_box(s, b.x1, b.y1, b.x2, b.y2, Border::Single, t.menu_border, t.menu_lo_norm);
  draw_shadow(s, b.x1, b.y1, b.x2, b.y2);
  for (int n = 1; n <= menu.count(); ++n) {
    const MenuItem& item = menu.item(n);
    int y = b.y1 + n;
    if (item.separator()) {
      // Separator rows meet the side borders with tee characters so the line runs through the
      // frame.
      s.put(b.x1, y, kTeeLeft, t.menu_border);
      s.fill(b.x1 + 1, y, b.x2 - 1, y, kLine, t.menu_border);
      s.put(b.x2, y, kTeeRight, t.menu_border);
      continue;
    }
    Attr norm = t.menu_lo_norm, hot = t.menu_lo_hot;
    if (!item.enabled) {
      norm = hot = t.menu_off;
    } else if (n == menu.active()) {
      norm = t.menu_hi_norm;
      hot = t.menu_hi_hot;
    }
    // The row is filled in the item's colour first, so the highlight spans the full inner width
    // and not just the text.
    s.fill(b.x1 + 1, y, b.x2 - 1, y, ' ', norm);
    write_hot(s, b.x1 + 1, y, item.text, norm, hot);
  }
}

// One run of the bar: the bar alone is highlighted, or the active bar
// item's submenu is pulled down. Each event either leaves the bar running
// or ends it with a code.
class MenuBar::Run {
 public:
  // Run keeps a reference and two flags; the active numbers it moves live in the MenuBar, so they
  // are still there at the next run().
  explicit Run(MenuBar& bar) : bar_(bar) {}

  bool open() const { return open_; }

  // Opening lands the highlight on a choosable item even when the remembered
  // one has since been disabled.
  void open_active() {
    if (!bar_.bar_enabled(bar_.active_)) return;
    open_ = true;
    // Starting with the remembered item itself, the highlight settles on the first choosable item
    // at or after it; in an all-disabled submenu it stays where it was.
    menu().move_active(1, true);
  }

  std::optional<int> on_event(const Event& e) {
    switch (e.kind) {
      case EventKind::Key: return on_key(e.key);
      case EventKind::MouseUp: return on_release(e.x, e.y);
      case EventKind::MouseDown: return on_press(e.x, e.y);
      default: return std::nullopt;
    }
  }

 private:
  // Valid only while active_ names a bar item; run() clamps active_ before any Run is made.
  Submenu& menu() { return bar_.bars_[static_cast<std::size_t>(bar_.active_ - 1)].menu; }

  std::optional<int> choose(int n) {
    menu().set_active(n);
    // Choosing also makes the item the submenu's active one, so the next pull-down opens on it.
    return menu().item(n).id;
  }

  // The choosable item of the open submenu under the pointer, 0 when none.
  int item_at(int x, int y) {
    Box b = bar_.submenu_box(bar_.active_);
    // Border cells do not count: only columns strictly between x1 and x2 and rows strictly between
    // y1 and y2 are items, so n runs from 1 to count.
    if (x <= b.x1 || x >= b.x2 || y <= b.y1 || y >= b.y2) return 0;
    int n = y - b.y1;
    return menu().item(n).choosable() ? n : 0;
  }

  void pull_down(int n) {
    bar_.active_ = n;
    open_active();
  }

  void step(int by) {
    bar_.step_active(by);
    open_active();
  }

  // Keys that work in either state come first.
  std::optional<int> on_key(int key) {
    // Special keys are checked first, so they win even over a submenu's hot letters.
    for (const SpecialKey& sk : bar_.special_keys_)
      if (sk.key == key) return sk.code;
    // An Alt+letter that matches no enabled bar item is swallowed rather than handed to the
    // submenu.
    if (char alt = keys::alt_key_letter(key); alt != 0) {
      if (int n = bar_.find_bar_hot(alt); n != 0) pull_down(n);
      return std::nullopt;
    }
    return open_ ? on_menu_key(key) : on_bar_key(key);
  }

  std::optional<int> on_menu_key(int key) {
    switch (key) {
      // Esc in a submenu folds it back to the bar; a second Esc ends the bar with code 0.
      case keys::kEsc: open_ = false; break;
      case keys::kUp: menu().move_active(-1, false); break;
      case keys::kDown: menu().move_active(1, false); break;
      case keys::kHome:
        // Home and End jump to the first or last item and then walk inward past separators and
        // disabled items.
        menu().set_active(1);
        menu().move_active(1, true);
        break;
      case keys::kEnd:
        menu().set_active(menu().count());
        menu().move_active(-1, true);
        break;
      // Left and Right move to the neighbouring enabled bar item and open its submenu at once.
      case keys::kLeft: step(-1); break;
      case keys::kRight: step(1); break;
      case keys::kEnter:
        // The count check keeps item() from being called on an empty submenu, where vector::at
        // would throw std::out_of_range.
        if (menu().count() > 0 && menu().item(menu().active()).choosable()) return menu().item(menu().active()).id;
        break;
      default:
        // A plain letter chooses its item at once, with no Enter needed.
        if (int n = menu().find_hot(letter_of(key)); n != 0) return choose(n);
        break;
    }
    return std::nullopt;
  }

  std::optional<int> on_bar_key(int key) {
    switch (key) {
      case keys::kEsc: return 0;
      case keys::kLeft: bar_.step_active(-1); break;
      case keys::kRight: bar_.step_active(1); break;
      case keys::kEnter:
      // Enter and Down both pull down the highlighted bar item's submenu.
      case keys::kDown: open_active(); break;
      default:
        if (int n = bar_.find_bar_hot(letter_of(key)); n != 0) pull_down(n);
        break;
    }
    return std::nullopt;
  }

  std::optional<int> on_release(int x, int y) {
    // Press on the bar, release on an item: the sysop dragged down the
    // menu and chose in one stroke.
    bool chose = dragging_ && open_ && item_at(x, y) != 0;
    dragging_ = false;
    if (chose) return choose(item_at(x, y));
    return std::nullopt;
  }

  std::optional<int> on_press(int x, int y) {
    if (int n = bar_.bar_item_at(x, y); n != 0) {
      if (!bar_.bar_enabled(n)) return std::nullopt;
      // A press on the open item's own bar label folds its submenu up; a press on another label
      // pulls that one down.
      if (open_ && n == bar_.active_) {
        open_ = false;
      } else {
        pull_down(n);
        dragging_ = open_;
      }
      return std::nullopt;
    }
    if (!open_) return std::nullopt;
    // A press on a choosable item chooses it at once, without waiting for the release.
    if (int n = item_at(x, y); n != 0) return choose(n);
    Box b = bar_.submenu_box(bar_.active_);
    // Presses on the border, a separator or a disabled item fall through here and are ignored.
    if (!(x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2)) {
      // A click beside an open submenu folds it up, as on any desktop.
      open_ = false;
    }
    return std::nullopt;
  }

  MenuBar& bar_;
  bool open_ = false;
  bool dragging_ = false;
};

// The whole screen is saved once and drawn over again before every event, so moving between
// submenus never leaves an old box behind.
int MenuBar::run(Ui& ui, bool pulled_down) {
  Screen& s = ui.screen;
  const Screen::Saved under = s.save_all();
  const CursorShape cursor_shape = s.cursor_shape();
  const int cursor_x = s.cursor_x(), cursor_y = s.cursor_y();
  s.set_cursor_shape(CursorShape::Hidden);

  // Every return goes through finish, which puts back the screen, the cursor position and the
  // cursor shape.
  auto finish = [&](int code) {
    s.restore(under);
    s.set_cursor(cursor_x, cursor_y);
    s.set_cursor_shape(cursor_shape);
    return code;
  };
  if (count() == 0) return finish(0);

  // active_ may name a removed or disabled item from earlier calls, so it is clamped and moved on
  // to an enabled bar item; if none is enabled it stays where it is.
  active_ = std::clamp(active_, 1, count());
  if (!bar_enabled(active_)) step_active(1);
  Run state(*this);
  if (pulled_down) state.open_active();

  for (;;) {
    s.restore(under);
    draw_bar(ui);
    if (state.open()) draw_submenu(ui);
    // on_event gives a code only to end the bar; nullopt means redraw and read the next event.
    if (const std::optional<int> code = state.on_event(ui.read_event())) return finish(*code);
  }
}

}  // namespace tui
