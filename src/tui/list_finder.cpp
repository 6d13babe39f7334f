/*
 * Drives the find field of a list. key() routes keys either to the open field (field_key) or to
 * the shortcuts that open it or repeat the last search, and draw() paints the field or a "Not
 * found" notice on the bottom row. Each typed change re-runs the search from after_, falling back
 * to anchor_, the entry highlighted when the field opened; F3 searches on from the current
 * highlight. Searches go through TextSearchIndex objects built on first use, one for the plain
 * lines and one that adds the further texts. The bottom row is saved before the field or notice
 * covers it and put back when either ends, including on destruction.
 */
#include "tui/list_finder.hpp"

#include "tui/box.hpp"
#include "tui/keys.hpp"

namespace tui {

namespace {

constexpr int kRow = Screen::kHeight;
constexpr int kLabelX = 2;
// "Not found" takes the place of the Enter hint: with nothing found, Enter
// keeps the field open.
constexpr int kNoticeX = 50;
constexpr int kHintsX = 62;
constexpr std::string_view kLineLabel = "Find: ";
constexpr std::string_view kMoreLabel = "Find in texts: ";
constexpr std::string_view kNotFound = "Not found";
constexpr std::string_view kEnterHint = "~Enter~ keep";
constexpr std::string_view kHints = "~F3~ next  ~Esc~ close";

}  // namespace

ListFinder::ListFinder(Ui& ui, const std::vector<std::string>& lines, const std::vector<std::string>* more,
                       FindMemory* memory)
    : ui_(ui), lines_(lines), more_(more), memory_(memory ? memory : &last_) {}

ListFinder::~ListFinder() { restore_bottom(); }

const TextSearchIndex& ListFinder::index() {
  // Built at the first search, not when the list opens: most lists are
  // never searched.
  std::optional<TextSearchIndex>& built = in_more_ ? more_index_ : line_index_;
  // Each mode keeps its own index, so switching between Ctrl+F and Ctrl+E builds the other one at
  // most once; the plain-line index is given no further texts.
  if (!built) built.emplace(lines_, in_more_ ? more_ : nullptr);
  return *built;
}

void ListFinder::restore_bottom() {
  // The open field and the notice share this one saved row, so ending either puts back what the
  // list showed there.
  if (bottom_) ui_.screen.restore(*bottom_);
  bottom_.reset();
  notice_ = false;
}

void ListFinder::remember() {
  // An emptied field does not wipe the remembered search, so F3 with the field closed still
  // repeats the last non-empty text.
  if (text_.empty()) return;
  memory_->text = text_;
  memory_->in_more = in_more_;
}

void ListFinder::open_field(bool in_more, int highlighted) {
  // Saved only if nothing is held yet, so the copy kept is never of a field drawn over the row.
  if (!bottom_) bottom_ = ui_.screen.save(1, kRow, Screen::kWidth, kRow);
  notice_ = false;
  open_ = true;
  // The guard keeps in_more_ false whenever the list gave no further texts, so index() never
  // builds a further-text index without them.
  in_more_ = in_more && more_ != nullptr;
  text_.clear();
  not_found_ = false;
  anchor_ = highlighted;
  after_ = highlighted;
}

void ListFinder::close() {
  // The cursor is hidden only if the field was open, since draw() made it an underline only then.
  if (open_) ui_.screen.set_cursor_shape(CursorShape::Hidden);
  open_ = false;
  restore_bottom();
}

void ListFinder::search_typed(int& highlighted) {
  not_found_ = false;
  // Emptying the field (Backspace to nothing, or Ctrl+Y) returns the highlight to where the search
  // began and clears "Not found".
  if (text_.empty()) {
    highlighted = anchor_;
    return;
  }
  remember();
  // find gives an entry number from 1, with 0 meaning no match; after_ stays fixed while typing,
  // so each longer text is searched from the same start. Example: the field opened on entry 5,
  // "ab" matched 9, and "abc" is searched again from after 5.
  if (int e = index().find(text_, after_); e != 0) {
    highlighted = e;
  } else {
    highlighted = anchor_;
    not_found_ = true;
  }
}

void ListFinder::next_match(int& highlighted) {
  if (text_.empty()) return;
  // Searching from the highlight itself finds the next entry after it; a miss leaves the highlight
  // on the last match and only shows "Not found".
  if (int e = index().find(text_, highlighted); e != 0) {
    highlighted = e;
    // Typing on searches from this match.
    after_ = e - 1;
    not_found_ = false;
  } else {
    not_found_ = true;
  }
}

void ListFinder::set_mode(bool in_more) { in_more_ = in_more && more_ != nullptr; }

bool ListFinder::field_key(int key, int& highlighted) {
  switch (key) {
    case keys::kEsc: close(); return true;
    case keys::kEnter:
      // With nothing found the field stays, so the text can be put right.
      if (text_.empty() || !not_found_) close();
      return true;
    case keys::kF3: next_match(highlighted); return true;
    case keys::kCtrlF:
    case keys::kCtrlE:
      // Ctrl+E is swallowed when there are no further texts, keeping the field open and unchanged.
      if (key == keys::kCtrlE && more_ == nullptr) return true;
      // Switching modes re-runs the typed text in the other index from the same start.
      set_mode(key == keys::kCtrlE);
      search_typed(highlighted);
      return true;
    case keys::kBackspace:
      if (!text_.empty()) text_.pop_back();
      search_typed(highlighted);
      return true;
    case keys::kCtrlY:
      text_.clear();
      search_typed(highlighted);
      return true;
    default: break;
  }
  // Printable single-byte codes belong to the field; past kMaxText they are taken but dropped, so
  // they never reach the list.
  if (key >= keys::kSpace && key <= 255) {
    if (static_cast<int>(text_.size()) < kMaxText) {
      text_ += static_cast<char>(key);
      search_typed(highlighted);
    }
    return true;
  }
  // Any other key is the list's: the field closes and leaves the highlight.
  close();
  return false;
}

bool ListFinder::key(int key, int& highlighted) {
  if (open_) return field_key(key, highlighted);
  restore_bottom();  // a notice lasts until the next key
  switch (key) {
    case keys::kCtrlF: open_field(false, highlighted); return true;
    case keys::kCtrlE:
      // Without further texts Ctrl+E is not the finder's, so the list gets it.
      if (more_ == nullptr) return false;
      open_field(true, highlighted);
      return true;
    case keys::kF3: {
      // With no remembered search, F3 acts like Ctrl+F.
      if (memory_->text.empty()) {
        open_field(false, highlighted);
        return true;
      }
      // The repeat runs with the field closed; text_ and the mode come from memory so that a
      // notice can show the text.
      text_ = memory_->text;
      set_mode(memory_->in_more);
      if (int e = index().find(text_, highlighted); e != 0) {
        highlighted = e;
      } else {
        // bottom_ was emptied by restore_bottom above, so this saves the list's own row before the
        // notice covers it until the next key.
        bottom_ = ui_.screen.save(1, kRow, Screen::kWidth, kRow);
        notice_ = true;
      }
      return true;
    }
    default: return false;
  }
}

void ListFinder::draw() {
  Screen& s = ui_.screen;
  const Theme& t = ui_.theme;
  if (notice_) {
    s.fill(1, kRow, Screen::kWidth, kRow, ' ', t.prompt_line);
    s.write(kLabelX, kRow, std::string(kNotFound) + ": " + text_, t.prompt_hot);
    return;
  }
  if (!open_) return;
  s.fill(1, kRow, Screen::kWidth, kRow, ' ', t.prompt_line);
  const std::string_view label = in_more_ ? kMoreLabel : kLineLabel;
  s.write(kLabelX, kRow, label, t.prompt_line);
  const int field_x = kLabelX + static_cast<int>(label.size());
  // The field is painted kMaxText columns wide whatever the text length, so it looks the same
  // empty or full.
  s.fill(field_x, kRow, field_x + kMaxText - 1, kRow, ' ', t.field_on);
  s.write(field_x, kRow, text_, t.field_on);
  if (not_found_) s.write(kNoticeX, kRow, kNotFound, t.prompt_hot);
  else write_hot(s, kNoticeX, kRow, kEnterHint, t.prompt_line, t.prompt_hot);
  write_hot(s, kHintsX, kRow, kHints, t.prompt_line, t.prompt_hot);
  const int len = static_cast<int>(text_.size());
  // At kMaxText characters the cursor stays on the last column of the field. Example: 30
  // characters puts it at field_x + 29.
  s.set_cursor(field_x + (len < kMaxText ? len : kMaxText - 1), kRow);
  s.set_cursor_shape(CursorShape::Underline);
}

}  // namespace tui
