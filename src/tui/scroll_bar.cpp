/*
 * Maps a 1-based position onto a vertical bar, draws the bar, tells which part a click hit and
 * repeats an arrow's step while the button is held. Drawing and hit tests share thumb_row, so
 * clicks are judged against the thumb where it was drawn.
 */
#include "tui/scroll_bar.hpp"

#include <algorithm>

namespace tui {

namespace {
constexpr std::uint8_t kUpArrow = 0x1E;    // ▲
constexpr std::uint8_t kDownArrow = 0x1F;  // ▼
constexpr std::uint8_t kTrack = 0xB0;      // ░
constexpr std::uint8_t kThumb = 0xDB;      // █
// The first repeat waits longer, so a single click moves one line only.
constexpr int kFirstRepeatMs = 300;
constexpr int kRepeatMs = 60;
}  // namespace

int thumb_row(const VScrollBar& bar, int position, int last) {
  int rows = bar.track_rows();
  if (rows <= 0) return bar.y1;
  // With no track, the thumb sits on the up arrow's row; with last 1 it stays on the first track
  // row.
  if (last <= 1) return bar.y1 + 1;
  position = std::clamp(position, 1, last);
  // Scales position 1..last onto track rows 0..rows-1, rounding down: 10 track rows, last 100 and
  // position 50 give 49 * 9 / 99 = 4.
  long long offset = static_cast<long long>(position - 1) * (rows - 1) / (last - 1);
  return bar.y1 + 1 + static_cast<int>(offset);
}

void draw_vscroll(Screen& screen, const VScrollBar& bar, int position, int last, Attr track_attr,
                  Attr arrow_attr) {
  if (bar.y2 <= bar.y1) return;
  screen.put(bar.x, bar.y1, kUpArrow, arrow_attr);
  screen.put(bar.x, bar.y2, kDownArrow, arrow_attr);
  for (int y = bar.y1 + 1; y < bar.y2; ++y) screen.put(bar.x, y, kTrack, track_attr);
  if (bar.track_rows() > 0) screen.put(bar.x, thumb_row(bar, position, last), kThumb, arrow_attr);
}

ScrollHit scroll_hit(const VScrollBar& bar, int position, int last, int px, int py) {
  if (!bar.contains(px, py)) return ScrollHit::None;
  if (py == bar.y1) return ScrollHit::LineUp;
  if (py == bar.y2) return ScrollHit::LineDown;
  int thumb = thumb_row(bar, position, last);
  if (py < thumb) return ScrollHit::PageUp;
  if (py > thumb) return ScrollHit::PageDown;
  return ScrollHit::Thumb;
}

std::optional<Event> repeat_while_held(Ui& ui, const std::function<void()>& step) {
  int wait = kFirstRepeatMs;
  // Each poll that times out while the button is still down runs step; the first poll waits
  // kFirstRepeatMs and later ones wait kRepeatMs.
  while (ui.terminal.button_down()) {
    Event e;
    if (ui.poll_event(wait, e)) {
      if (e.kind == EventKind::MouseUp) return std::nullopt;
      return e;
    }
    step();
    wait = kRepeatMs;
  }
  return std::nullopt;
}

}  // namespace tui
