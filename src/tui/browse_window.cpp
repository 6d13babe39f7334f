/*
 * Browser keeps a 1-based top line over lines it holds by reference, so they must outlive run().
 * It hands draw and handle to run_modal_view, which keeps redrawing and feeding events until
 * handle returns a BrowseEnd. Every scroll goes through scroll_to, so keys, the wheel and scroll
 * bar clicks all stay within 1..max_top.
 */
#include "tui/browse_window.hpp"

#include <algorithm>

#include "tui/keys.hpp"
#include "tui/modal_view.hpp"
#include "tui/scroll_bar.hpp"

namespace tui {

namespace {

constexpr int kWheelRows = 3;

class Browser {
 public:
  Browser(Ui& ui, const WindowLook& look, const std::vector<std::string>& lines)
      : ui_(ui), lines_(lines), window_(ui, look), count_(static_cast<int>(lines.size())) {
    // The row count is at least 1, so max_top and paging steps stay positive even for a tiny
    // window.
    rows_ = std::max(1, window_.body_y2() - window_.body_y1() + 1);
  }

  BrowseEnd run() {
    return run_modal_view<BrowseEnd>(
               ui_, window_, [this] { draw(); },
               [this](const Event& e, std::optional<Event>& pending) { return handle(e, pending); })
        .first;
  }

 private:
  // The last line stops at the bottom row: scrolling further would only show
  // empty rows.
  int max_top() const { return std::max(1, count_ - rows_ + 1); }
  // max_top() is at least 1, so the clamp range is valid. With 30 lines and 20 rows, max_top is
  // 11, so PgDn from 5 (target 25) stops at 11.
  void scroll_to(int top) { top_ = std::clamp(top, 1, max_top()); }

  VScrollBar scroll_bar() const { return VScrollBar{window_.x2(), window_.body_y1(), window_.body_y2()}; }

  void draw() {
    Screen& s = ui_.screen;
    const WindowColors& c = window_.colors();
    window_.clear_body();
    // Rows past the last line are left as clear_body made them; line top_+r is read at index
    // line-1.
    for (int r = 0; r < rows_; ++r) {
      int line = top_ + r;
      if (line > count_) break;
      window_.write(1, r + 1, lines_[static_cast<std::size_t>(line - 1)], c.body);
    }
    draw_vscroll(s, scroll_bar(), top_, max_top(), c.border, c.icons);
  }

  // Apart from Esc, keys and the wheel return nullopt, which keeps the view running. MouseDown
  // falls through to the hit tests below, and MouseUp is ignored.
  std::optional<BrowseEnd> handle(const Event& e, std::optional<Event>& pending) {
    switch (e.kind) {
      case EventKind::Key:
        switch (e.key) {
          case keys::kEsc: return BrowseEnd::Escape;
          case keys::kUp: scroll_to(top_ - 1); break;
          case keys::kDown: scroll_to(top_ + 1); break;
          case keys::kPgUp: scroll_to(top_ - rows_); break;
          case keys::kPgDn: scroll_to(top_ + rows_); break;
          case keys::kHome: scroll_to(1); break;
          case keys::kEnd: scroll_to(max_top()); break;
          default: break;
        }
        return std::nullopt;
      case EventKind::WheelUp: scroll_to(top_ - kWheelRows); return std::nullopt;
      case EventKind::WheelDown: scroll_to(top_ + kWheelRows); return std::nullopt;
      case EventKind::MouseDown: break;
      case EventKind::MouseUp: return std::nullopt;
    }
    if (window_.close_icon_hit(e.x, e.y)) return BrowseEnd::Close;
    ScrollHit hit = scroll_hit(scroll_bar(), top_, max_top(), e.x, e.y);
    switch (hit) {
      case ScrollHit::LineUp:
      case ScrollHit::LineDown: {
        int step = hit == ScrollHit::LineUp ? -1 : 1;
        scroll_to(top_ + step);
        // The arrow scrolls once on the press, then repeat_while_held repeats the step and redraws
        // while the button is held. What it returns is stored in pending.
        pending = repeat_while_held(ui_, [&] {
          scroll_to(top_ + step);
          draw();
        });
        break;
      }
      case ScrollHit::PageUp: scroll_to(top_ - rows_); break;
      case ScrollHit::PageDown: scroll_to(top_ + rows_); break;
      // Dragging the thumb is not handled here; it does nothing.
      case ScrollHit::Thumb:
      case ScrollHit::None: break;
    }
    return std::nullopt;
  }

  Ui& ui_;
  const std::vector<std::string>& lines_;
  Window window_;
  int count_;
  int rows_ = 1;
  int top_ = 1;
};

}  // namespace

BrowseEnd run_browse(Ui& ui, const WindowLook& look, const std::vector<std::string>& lines) {
  // The temporary Browser lives until run() returns.
  return Browser(ui, look, lines).run();
}

}  // namespace tui
