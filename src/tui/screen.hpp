#pragma once
// The PC text screen: 80x25 cells of a code page 437 byte and a colour
// attribute (low four bits foreground, high four bits background), a cursor
// and its shape. Columns and rows count from 1, as on the PC.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tui {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { Hidden, Underline, HalfBlock, Block };

class Screen {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;

  // A saved rectangle of cells (a window's background, or the whole screen).
  struct Saved {
    int x1 = 1, y1 = 1, x2 = 0, y2 = 0;
    std::vector<Cell> cells;
  };

  static bool inside(int x, int y) { return x >= 1 && x <= kWidth && y >= 1 && y <= kHeight; }

  const Cell& at(int x, int y) const;
  void put(int x, int y, std::uint8_t ch, std::uint8_t attr);
  void set_attr(int x, int y, std::uint8_t attr);
  // Writes text from (x, y) on one row; what falls off the screen is dropped.
  void write(int x, int y, std::string_view text, std::uint8_t attr);
  // Fills the rectangle from (x1, y1) to (x2, y2), corners included.
  void fill(int x1, int y1, int x2, int y2, std::uint8_t ch, std::uint8_t attr);
  void clear(std::uint8_t attr = 0x07) { fill(1, 1, kWidth, kHeight, ' ', attr); }

  Saved save(int x1, int y1, int x2, int y2) const;
  Saved save_all() const { return save(1, 1, kWidth, kHeight); }
  void restore(const Saved& saved);

  // The characters of a row from x, `len` cells long (for tests and logs).
  std::string text(int x, int y, int len) const;
  std::string row(int y) const { return text(1, y, kWidth); }

  void set_cursor(int x, int y) { cursor_x_ = x; cursor_y_ = y; }
  int cursor_x() const { return cursor_x_; }
  int cursor_y() const { return cursor_y_; }
  void set_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }
  CursorShape cursor_shape() const { return cursor_shape_; }

  bool operator==(const Screen&) const = default;

 private:
  std::array<Cell, kWidth * kHeight> cells_{};
  int cursor_x_ = 1, cursor_y_ = 1;
  CursorShape cursor_shape_ = CursorShape::Hidden;
};

}  // namespace tui
