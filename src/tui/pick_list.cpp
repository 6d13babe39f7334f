/*
 * Runs a modal list with a highlight bar through run_modal_view, which redraws before every event
 * and hands each one to handle until it returns an ending. The state is two 1-based entry numbers,
 * hi_ (the highlighted entry) and top_ (the entry on the first body row), and every move keeps a
 * non-empty list's hi_ on a row in view. Keys pass, in turn, an open search field, the caller's
 * hook, the list's own keys, the finder and the typed search; clicks pass the hook, the close
 * icon, the scroll bar and the rows.
 */
#include "tui/pick_list.hpp"

#include <algorithm>

#include "platform/text.hpp"
#include "tui/keys.hpp"
#include "tui/modal_view.hpp"
#include "tui/scroll_bar.hpp"

namespace tui {

namespace {

// Letters typed closer together than this build one search text; a longer
// pause starts a new search.
constexpr std::uint64_t kSearchPauseMs = 800;
constexpr int kWheelRows = 3;

// Compares after the text's leading spaces, so indented entries match by their first letter; a
// text that is empty or only spaces never matches, not even an empty prefix.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text.remove_prefix(first);
  return text.size() >= prefix.size() && platform::equal_nocase(text.substr(0, prefix.size()), prefix);
}

class PickList {
 public:
  PickList(Ui& ui, const PickListOptions& options, const std::vector<std::string>& lines)
      : ui_(ui),
        options_(options),
        lines_(lines),
        window_(ui, options.window),
        finder_(ui, lines, options.more_text, options.find_memory),
        count_(static_cast<int>(lines.size())) {
    window_.set_close_icon(options.window.close_icon && options.ends_on_close);
    rows_ = std::max(1, window_.body_y2() - window_.body_y1() + 1);
    int body = window_.body_x2() - window_.body_x1() + 1;
    width_ = options.column_width > 0 ? std::min(options.column_width, body) : body;
    place_start(options.start);
  }

  PickResult run() {
    auto [end, e] = run_modal_view<PickEnd>(
        ui_, window_, [this] { draw(); },
        [this](const Event& ev, std::optional<Event>& pending) { return handle(ev, pending); });
    return PickResult{hi_, top_, end, e.kind == EventKind::Key ? e.key : keys::kLeftClick};
  }

 private:
  // The top entry that puts the last entry on the bottom row, at least 1: 30 entries in 10 rows
  // give 21.
  int max_top() const { return std::max(1, count_ - rows_ + 1); }

  void place_start(int start) {
    if (count_ == 0) {
      hi_ = 0;
      top_ = 1;
      return;
    }
    hi_ = std::clamp(start, 1, count_);
    // An entry below the first screenful opens as the top row, not at the
    // bottom edge: the sysop sees where he was and what follows it.
    top_ = hi_ > rows_ ? hi_ : 1;
  }

  // Clamps hi_ into the list, then scrolls by as little as brings it into view: with 10 rows and
  // top_ 1, hi_ 11 makes top_ 2.
  void keep_in_view() {
    if (count_ == 0) return;
    hi_ = std::clamp(hi_, 1, count_);
    if (hi_ < top_) top_ = hi_;
    if (hi_ > top_ + rows_ - 1) top_ = hi_ - rows_ + 1;
  }

  void move_to(int entry) {
    hi_ = entry;
    keep_in_view();
  }

  // A match far off becomes the top row, so what follows it shows too.
  void show_found(int entry) {
    if (entry == hi_ || count_ == 0) return;
    hi_ = std::clamp(entry, 1, count_);
    // With 100 entries in 10 rows, a match at 95 gives top_ 91, not 95, so the last screenful
    // stays full.
    if (hi_ < top_ || hi_ > top_ + rows_ - 1) top_ = std::min(hi_, max_top());
  }

  bool finder_key(int key) {
    int entry = hi_;
    if (!finder_.key(key, entry)) return false;
    show_found(entry);
    return true;
  }

  // Moves the view and the highlight a screenful together, so the bar keeps its row, and
  // keep_in_view clamps at the ends: with 25 entries in 10 rows, top_ 1 and hi_ 3, PgDn gives top_
  // 11 and hi_ 13, and a second PgDn gives top_ 16 and hi_ 23.
  void page(int direction) {
    if (count_ == 0) return;
    if (direction < 0) {
      top_ = std::max(1, top_ - rows_);
    } else {
      // The limit never falls below the current top_, so a list that opened with its start past
      // max_top as the top row does not jump back on PgDn.
      top_ = std::min(top_ + rows_, std::max(max_top(), top_));
    }
    move_to(hi_ + direction * rows_);
  }

  void scroll_view(int delta) {
    if (count_ == 0) return;
    // As in page, top_ stops at max_top unless it is already past it; the highlight is then
    // dragged onto the nearest row in view: with 100 entries, top_ 1 and hi_ 1, a notch down gives
    // top_ 4 and hi_ 4.
    top_ = std::clamp(top_ + delta, 1, std::max(max_top(), std::min(top_, count_)));
    hi_ = std::clamp(hi_, top_, std::min(count_, top_ + rows_ - 1));
  }

  VScrollBar scroll_bar() const { return VScrollBar{window_.x2(), window_.body_y1(), window_.body_y2()}; }
  // The bar needs two rows for its arrows; it shows when there is more than a screenful or when
  // the view starts past entry 1.
  bool has_scroll_bar() const { return (count_ > rows_ || top_ > 1) && rows_ >= 2; }

  void draw() {
    Screen& s = ui_.screen;
    const WindowColors& c = window_.colors();
    // Each row is cleared to the body's colour, then gets the entry's bar, width_ cells wide; rows
    // past the last entry show an empty bar in the normal colour.
    for (int r = 0; r < rows_; ++r) {
      int y = window_.body_y1() + r;
      int entry = top_ + r;
      s.fill(window_.body_x1(), y, window_.body_x2(), y, ' ', c.body);
      Attr attr = entry == hi_ ? options_.highlighted : options_.normal;
      s.fill(window_.body_x1(), y, window_.body_x1() + width_ - 1, y, ' ', attr);
      if (entry >= 1 && entry <= count_) {
        const std::string& line = lines_[static_cast<std::size_t>(entry - 1)];
        s.write(window_.body_x1(), y, std::string_view(line).substr(0, static_cast<std::size_t>(width_)), attr);
      }
    }
    if (has_scroll_bar()) draw_vscroll(s, scroll_bar(), hi_, count_, c.border, c.icons);
    finder_.draw();
  }

  void search(const Event& e) {
    char c = static_cast<char>(e.key);
    bool continues = !search_.empty() && e.time_ms - last_typed_ms_ < kSearchPauseMs;
    last_typed_ms_ = e.time_ms;
    // A space cannot begin a search: it only ends the one before it.
    if (!continues && c == ' ') {
      search_.clear();
      return;
    }
    if (!continues) search_.clear();
    search_ += c;
    // A new search looks past the highlighted entry, so typing the same
    // letter again steps through the entries that start with it; a longer
    // search text may still match the highlighted entry itself.
    int from = continues ? hi_ : hi_ + 1;
    for (int i = 0; i < count_; ++i) {
      // Wraps past the end: with 5 entries and from 6, the order is 1, 2, 3, 4, 5.
      int entry = (from - 1 + i) % count_ + 1;
      if (starts_with_nocase(lines_[static_cast<std::size_t>(entry - 1)], search_)) {
        move_to(entry);
        return;
      }
    }
    // When nothing matches, the letter is dropped and a beep sounds, so the text typed so far and
    // the highlight stay as they were.
    search_.pop_back();
    ui_.beep();
  }

  std::optional<PickEnd> handle_key(const Event& e) {
    switch (e.key) {
      case keys::kEnter:
        if (options_.ends_on_enter) return PickEnd::Enter;
        break;
      case keys::kEsc:
        if (options_.ends_on_escape) return PickEnd::Escape;
        break;
      case keys::kIns:
        if (options_.ends_on_insert) return PickEnd::Insert;
        break;
      case keys::kUp: move_to(hi_ - 1); break;
      case keys::kDown: move_to(hi_ + 1); break;
      case keys::kPgUp: page(-1); break;
      case keys::kPgDn: page(1); break;
      case keys::kHome:
        top_ = 1;
        move_to(1);
        break;
      case keys::kEnd: move_to(count_); break;
      default:
        // Keys the finder does not take fall to the typed search, but only codes 32 to 255 and
        // only for a non-empty list.
        if (finder_key(e.key)) break;
        if (e.key >= 32 && e.key <= 255 && count_ > 0) search(e);
        break;
    }
    return std::nullopt;
  }

  std::optional<PickEnd> handle_click(const Event& e, std::optional<Event>& pending) {
    if (window_.close_icon_hit(e.x, e.y)) return options_.ends_on_close ? std::optional(PickEnd::Close) : std::nullopt;
    if (has_scroll_bar()) {
      ScrollHit hit = scroll_hit(scroll_bar(), hi_, count_, e.x, e.y);
      switch (hit) {
        case ScrollHit::LineUp:
        case ScrollHit::LineDown: {
          int step = hit == ScrollHit::LineUp ? -1 : 1;
          move_to(hi_ + step);
          // Each repeat moves the highlight a step and redraws at once, since the modal loop draws
          // only between events; an event that arrives during the repeat is handled next.
          pending = repeat_while_held(ui_, [&] {
            move_to(hi_ + step);
            draw();
          });
          return std::nullopt;
        }
        case ScrollHit::PageUp: page(-1); return std::nullopt;
        case ScrollHit::PageDown: page(1); return std::nullopt;
        case ScrollHit::Thumb: return std::nullopt;
        case ScrollHit::None: break;
      }
    }
    if (e.x < window_.body_x1() || e.x > window_.body_x2() || e.y < window_.body_y1() ||
        e.y > window_.body_y2())
      return std::nullopt;
    int entry = top_ + (e.y - window_.body_y1());
    if (entry > count_) return std::nullopt;
    move_to(entry);
    if (e.double_click && options_.ends_on_enter) return PickEnd::Enter;
    return std::nullopt;
  }

  std::optional<PickEnd> handle(const Event& e, std::optional<Event>& pending) {
    // An open search field takes the keys first; a key it leaves to the list,
    // or a click, closes it.
    if (e.kind == EventKind::Key && finder_.field_open() && finder_key(e.key)) return std::nullopt;
    // Mouse releases never reach the hook, and wheel turns scroll without closing the search
    // field.
    if (e.kind == EventKind::Key || e.kind == EventKind::MouseDown) {
      finder_.close();
      if (options_.key_hook) {
        int key = e.kind == EventKind::Key ? e.key : keys::kLeftClick;
        HookAnswer answer = options_.key_hook(key, e.x, e.y, hi_);
        // A hook may have drawn over the list (a help window); it is drawn
        // again before the next event either way.
        if (answer == HookAnswer::End) return PickEnd::Hook;
        if (answer == HookAnswer::Handled) return std::nullopt;
      }
      return e.kind == EventKind::Key ? handle_key(e) : handle_click(e, pending);
    }
    if (e.kind == EventKind::WheelUp) scroll_view(-kWheelRows);
    if (e.kind == EventKind::WheelDown) scroll_view(kWheelRows);
    return std::nullopt;
  }

  Ui& ui_;
  // options_ and lines_ refer to the caller's objects; count_ is taken once, so the lines must not
  // change while the list runs.
  const PickListOptions& options_;
  const std::vector<std::string>& lines_;
  Window window_;
  ListFinder finder_;
  int count_;
  int rows_ = 1;
  int width_ = 1;
  int hi_ = 0;
  int top_ = 1;
  std::string search_;
  std::uint64_t last_typed_ms_ = 0;
};

}  // namespace

PickResult run_pick_list(Ui& ui, const PickListOptions& options, const std::vector<std::string>& lines) {
  return PickList(ui, options, lines).run();
}

}  // namespace tui
