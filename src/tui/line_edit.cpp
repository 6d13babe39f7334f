/*
 * Edits one line of text: text_ holds the value, cursor_ the editing position and scroll_ the
 * first character drawn in width_ columns. ProcessKey hands keys to edit_key, whose editing
 * methods build a candidate string and commit it only when valid accepts it, beeping otherwise;
 * MoveCursor then clamps the cursor, scrolls and redraws. Select marks the first key, so under
 * EraseDefault the first character typed replaces the shown text.
 */
#include "tui/line_edit.hpp"

#include <algorithm>

#include "platform/text.hpp"
#include "tui/keys.hpp"

namespace tui {

LineEditIOOBJ::LineEditIOOBJ(int x, int y, int width, int max_len)
    : width_(std::max(width, 1)), max_len_(std::clamp(max_len, 1, static_cast<int>(platform::kMaxText))) {
  vBoundary = Boundary{x, y, x + width_ - 1, y};
}

void LineEditIOOBJ::set_text(std::string_view text) {
  set_text_whole(platform::cut(text, static_cast<std::size_t>(max_len_)));
}

// max_len_ is not applied here, so a value set this way may be longer than typing could make it;
// editing starts at its first character.
void LineEditIOOBJ::set_text_whole(std::string_view text) {
  text_ = platform::cut(text);
  cursor_ = 0;
  scroll_ = 0;
}

void LineEditIOOBJ::Display(Ui& ui, tStatus status) {
  // A field without the focus always shows its text from the start, padded or cut to width_.
  if (status != tStatus::HiStatus) scroll_ = 0;
  std::string shown = text_.substr(std::min(static_cast<std::size_t>(scroll_), text_.size()));
  shown.resize(static_cast<std::size_t>(width_), ' ');
  ui.screen.write(vBoundary.X1, vBoundary.Y1, shown, field_colour(ui, status));
}

// The key and pointer are ignored: the cursor starts at the first character even for a click.
tAction LineEditIOOBJ::Select(Ui& ui, int, int, int) {
  vFirstKey = true;
  cursor_ = 0;
  scroll_ = 0;
  WriteLabel(ui, tStatus::HiStatus);
  show_message(ui);
  ui.screen.set_cursor_shape(vInsert ? CursorShape::HalfBlock : CursorShape::Underline);
  MoveCursor(ui);
  return tAction::None;
}

tAction LineEditIOOBJ::ProcessKey(Ui& ui, int key, int, int) {
  edit_key(ui, key);
  // Codes 1 to 254 end the first-key state after editing; other keys clear it only in their own
  // handlers, as Backspace and DeleteChar do.
  if (key >= 1 && key <= 254) vFirstKey = false;
  MoveCursor(ui);
  return tAction::None;
}

void LineEditIOOBJ::edit_key(Ui& ui, int key) {
  switch (key) {
    case keys::kBackspace: Backspace(ui); break;
    // Erasing skips valid, so it commits an empty text whatever the field accepts.
    case keys::kCtrlY: Erase(); break;
    case keys::kDel: DeleteChar(ui); break;
    case keys::kHome: CursorHome(); break;
    case keys::kEnd: CursorEnd(); break;
    case keys::kLeft: CursorLeft(); break;
    case keys::kRight: CursorRight(); break;
    case keys::kIns: InsertAction(ui, !vInsert); break;
    default:
      if (key >= 32 && key <= 255) ProcessChar(ui, key);
  }
}

void LineEditIOOBJ::Backspace(Ui& ui) {
  vFirstKey = false;
  if (cursor_ == 0) return;
  std::string candidate = text_;
  candidate.erase(static_cast<std::size_t>(cursor_ - 1), 1);
  // A field whose valid rejects the shorter text keeps it and beeps; the cursor stays.
  if (!valid(candidate)) return refuse_beep(ui);
  text_ = std::move(candidate);
  --cursor_;
}

void LineEditIOOBJ::Erase() {
  text_.clear();
  cursor_ = 0;
  scroll_ = 0;
}

void LineEditIOOBJ::DeleteChar(Ui& ui) {
  vFirstKey = false;
  if (cursor_ >= static_cast<int>(text_.size())) return;
  std::string candidate = text_;
  candidate.erase(static_cast<std::size_t>(cursor_), 1);
  if (!valid(candidate)) return refuse_beep(ui);
  text_ = std::move(candidate);
}

void LineEditIOOBJ::InsertAction(Ui& ui, bool insert) {
  vInsert = insert;
  ui.screen.set_cursor_shape(insert ? CursorShape::HalfBlock : CursorShape::Underline);
}

void LineEditIOOBJ::ProcessChar(Ui& ui, int code) {
  char c = static_cast<char>(code);
  if (upper_) c = platform::upcase(c);
  // Under EraseDefault the first character typed replaces what was shown.
  bool erase = vFirstKey && (vRules & EraseDefault) != 0;
  std::string candidate = erase ? std::string() : text_;
  int at = erase ? 0 : cursor_;
  auto pos = static_cast<std::size_t>(at);
  // Overwriting past the end appends; only growth checks max_len_, e.g. max 5 with "12345":
  // inserting beeps, overwriting at cursor 2 gives "12x45".
  if (vInsert || pos >= candidate.size()) {
    if (static_cast<int>(candidate.size()) >= max_len_) return refuse_beep(ui);
    candidate.insert(pos, 1, c);
  } else {
    candidate[pos] = c;
  }
  if (!valid(candidate)) return refuse_beep(ui);
  text_ = std::move(candidate);
  // Under EraseDefault, typing 7 into "123" leaves "7" with the cursor at 1.
  cursor_ = at + 1;
}

void LineEditIOOBJ::MoveCursor(Ui& ui) {
  cursor_ = std::clamp(cursor_, 0, static_cast<int>(text_.size()));
  // Scrolling is pinned at 0 when both the text and its longest length fit; otherwise the window
  // follows the cursor, e.g. width 5, cursor 7, scroll 0 becomes scroll 3.
  if (max_len_ <= width_ && static_cast<int>(text_.size()) <= width_) {
    scroll_ = 0;
  } else {
    if (cursor_ < scroll_) scroll_ = cursor_;
    if (cursor_ - scroll_ >= width_) scroll_ = cursor_ - width_ + 1;
  }
  Display(ui, tStatus::HiStatus);
  // A full field's cursor past the last character rests on its last cell.
  ui.screen.set_cursor(vBoundary.X1 + std::min(cursor_ - scroll_, width_ - 1), vBoundary.Y1);
}

}  // namespace tui
