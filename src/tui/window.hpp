#pragma once
// A window: a box at given corners with a border, a filled body, a centred
// title, an optional close icon and an optional shadow. It saves what it
// covers when it is drawn and puts it back when it is removed (or destroyed
// while still shown), so callers never repaint what lay under it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tui/box.hpp"
#include "tui/screen.hpp"
#include "tui/theme.hpp"
#include "tui/ui.hpp"

namespace tui {

struct WindowColors {
  Attr border = 0x7F, body = 0x70, icons = 0x72, title = 0x74;
};

// Where the window of a view that opens its own (pick list, browse window)
// stands and how it looks: a plain value, so each screen names its look once
// as a constant.
struct WindowLook {
  int x1 = 1, y1 = 1, x2 = 80, y2 = 25;  // the corners, border included
  std::string_view title{};  // copied when the window is made
  Border border = Border::Single;
  // Border, body, icons (close icon, scroll bar), title; unset: the theme's
  // default window look.
  std::optional<WindowColors> colors{};
  bool shadow = true;
  bool close_icon = true;
};

class Window {
 public:
  // Corners are screen columns and rows from 1, border included. The colours
  // start as the theme's default window look.
  Window(Ui& ui, int x1, int y1, int x2, int y2, std::string title = {},
         Border border = Border::Single);
  Window(Ui& ui, const WindowLook& look);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void set_title(std::string title) { title_ = std::move(title); }
  void set_border(Border border) { border_ = border; }
  void set_colors(const WindowColors& colors) { colors_ = colors; }
  void set_colors(Attr border, Attr body, Attr icons, Attr title) {
    colors_ = WindowColors{border, body, icons, title};
  }
  void set_close_icon(bool on) { close_icon_ = on; }
  void set_shadow(bool on) { shadow_ = on; }
  // Moves or resizes a window that is not shown.
  void set_corners(int x1, int y1, int x2, int y2);

  // Saves the covered cells (the first time) and draws the frame and body.
  // Drawing a shown window again repaints it without saving anew.
  void draw();
  // Puts back what the window covered; nothing when it is not shown.
  void remove();
  bool shown() const { return saved_.has_value(); }

  // Writes text at a column and row inside the border (1, 1 is the first
  // cell of the body); what falls outside the body is cut.
  void write(int col, int row, std::string_view text, Attr attr);
  void write(int col, int row, std::string_view text) { write(col, row, text, colors_.body); }
  // Blanks the body in the body colour.
  void clear_body();

  // The close icon: "[", a small square, "]" in the top border.
  bool close_icon_hit(int x, int y) const;
  bool inside(int x, int y) const { return x >= x1_ && x <= x2_ && y >= y1_ && y <= y2_; }

  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }
  // The body's first and last cells (inside the border).
  int body_x1() const { return x1_ + 1; }
  int body_y1() const { return y1_ + 1; }
  int body_x2() const { return x2_ - 1; }
  int body_y2() const { return y2_ - 1; }
  const WindowColors& colors() const { return colors_; }
  Ui& ui() { return ui_; }

  static constexpr int kCloseIconOffset = 2;  // the icon's "[" is this far right of x1

 private:
  Ui& ui_;
  int x1_, y1_, x2_, y2_;
  std::string title_;
  Border border_;
  WindowColors colors_;
  bool close_icon_ = false;
  bool shadow_ = true;
  std::optional<Screen::Saved> saved_;
  // The cursor is part of what a window covers: a field inside it moves it.
  int saved_cursor_x_ = 1, saved_cursor_y_ = 1;
  CursorShape saved_cursor_shape_ = CursorShape::Hidden;
};

}  // namespace tui
