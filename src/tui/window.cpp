/*
 * Draws a bordered box, with title, close icon and shadow, onto the shared screen and undoes it.
 * The first draw saves the covered cells (shadow margin included) and the cursor position and
 * shape; remove puts them all back and drops the save, so shown() holds exactly between the two.
 * The destructor calls remove, so a shown window restores the screen when it goes.
 */
#include "tui/window.hpp"

#include <algorithm>

namespace tui {

namespace {
constexpr std::uint8_t kCloseGlyph = 0xFE;  // small square
}

Window::Window(Ui& ui, int x1, int y1, int x2, int y2, std::string title, Border border)
    : ui_(ui), x1_(x1), y1_(y1), x2_(x2), y2_(y2), title_(std::move(title)), border_(border) {
  colors_ = WindowColors{ui.theme.window_border, ui.theme.window_body, ui.theme.window_icons,
                         ui.theme.window_title};
}

Window::Window(Ui& ui, const WindowLook& look)
    : Window(ui, look.x1, look.y1, look.x2, look.y2, std::string(look.title), look.border) {
  if (look.colors) colors_ = *look.colors;
  shadow_ = look.shadow;
  close_icon_ = look.close_icon;
}

Window::~Window() { remove(); }

void Window::set_corners(int x1, int y1, int x2, int y2) {
  // The saved cells belong to the old corners, so a shown window keeps its place.
  if (shown()) return;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
}

void Window::draw() {
  Screen& s = ui_.screen;
  if (!saved_) {
    // Room for the shadow: two columns right, one row below.
    saved_ = s.save(x1_, y1_, x2_ + 2, y2_ + 1);
    saved_cursor_x_ = s.cursor_x();
    saved_cursor_y_ = s.cursor_y();
    saved_cursor_shape_ = s.cursor_shape();
  }
  draw_box(s, x1_, y1_, x2_, y2_, border_, colors_.border, colors_.body);
  if (!title_.empty()) draw_title(s, x1_, x2_, y1_, title_, colors_.title);
  // The icon needs room: with x1 = 10 it takes columns 12 to 14, so x2 must be at least 15.
  if (close_icon_ && x2_ - x1_ >= kCloseIconOffset + 3) {
    int x = x1_ + kCloseIconOffset;
    s.put(x, y1_, '[', colors_.border);
    s.put(x + 1, y1_, kCloseGlyph, colors_.icons);
    s.put(x + 2, y1_, ']', colors_.border);
  }
  if (shadow_) draw_shadow(s, x1_, y1_, x2_, y2_);
}

void Window::remove() {
  if (!saved_) return;
  Screen& s = ui_.screen;
  s.restore(*saved_);
  s.set_cursor(saved_cursor_x_, saved_cursor_y_);
  s.set_cursor_shape(saved_cursor_shape_);
  saved_.reset();
}

void Window::write(int col, int row, std::string_view text, Attr attr) {
  // Row 1 is the row below the top border, so y1 = 5 puts it on screen row 6; cells left of the
  // body are skipped but still advance x, cutting the text's start.
  int y = body_y1() + row - 1;
  if (row < 1 || y > body_y2()) return;
  int x = body_x1() + col - 1;
  for (char c : text) {
    if (x > body_x2()) break;
    if (x >= body_x1()) ui_.screen.put(x, y, static_cast<std::uint8_t>(c), attr);
    ++x;
  }
}

void Window::clear_body() {
  ui_.screen.fill(body_x1(), body_y1(), body_x2(), body_y2(), ' ', colors_.body);
}

bool Window::close_icon_hit(int x, int y) const {
  if (!close_icon_ || y != y1_) return false;
  int first = x1_ + kCloseIconOffset;
  return x >= first && x <= first + 2;
}

}  // namespace tui
