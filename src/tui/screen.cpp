/*
 * Keeps the 80x25 cells in one row-major array and clips every access to it, so text or a
 * rectangle reaching past the screen is cut at its edge.
 */
#include "tui/screen.hpp"

#include <algorithm>

namespace tui {

namespace {
std::size_t index(int x, int y) {
  // Row-major from 1: cell (3, 2) lies at 80 + 2 = 82.
  return static_cast<std::size_t>((y - 1) * Screen::kWidth + (x - 1));
}
}  // namespace

const Cell& Screen::at(int x, int y) const {
  // Cells off the screen read as one shared blank in the default colour.
  static const Cell outside{};
  return inside(x, y) ? cells_[index(x, y)] : outside;
}

void Screen::put(int x, int y, std::uint8_t ch, std::uint8_t attr) {
  if (inside(x, y)) cells_[index(x, y)] = Cell{ch, attr};
}

void Screen::set_attr(int x, int y, std::uint8_t attr) {
  if (inside(x, y)) cells_[index(x, y)].attr = attr;
}

void Screen::write(int x, int y, std::string_view text, std::uint8_t attr) {
  for (char c : text) put(x++, y, static_cast<std::uint8_t>(c), attr);
}

void Screen::fill(int x1, int y1, int x2, int y2, std::uint8_t ch, std::uint8_t attr) {
  for (int y = std::max(y1, 1); y <= std::min(y2, kHeight); ++y)
    for (int x = std::max(x1, 1); x <= std::min(x2, kWidth); ++x) cells_[index(x, y)] = Cell{ch, attr};
}

Screen::Saved Screen::save(int x1, int y1, int x2, int y2) const {
  Saved s;
  // The corners are clipped before copying and kept in Saved, so restore writes the same cells
  // back; a rectangle wholly off the screen saves none.
  s.x1 = std::max(x1, 1);
  s.y1 = std::max(y1, 1);
  s.x2 = std::min(x2, kWidth);
  s.y2 = std::min(y2, kHeight);
  for (int y = s.y1; y <= s.y2; ++y)
    for (int x = s.x1; x <= s.x2; ++x) s.cells.push_back(cells_[index(x, y)]);
  return s;
}

void Screen::restore(const Saved& saved) {
  std::size_t i = 0;
  for (int y = saved.y1; y <= saved.y2; ++y)
    for (int x = saved.x1; x <= saved.x2; ++x)
      if (i < saved.cells.size()) cells_[index(x, y)] = saved.cells[i++];
}

std::string Screen::text(int x, int y, int len) const {
  std::string out;
  for (int i = 0; i < len; ++i) out += static_cast<char>(at(x + i, y).ch);
  return out;
}

}  // namespace tui
