/*
 * Runs the modal loop of a form: go draws every item, focuses the start field, then turns each key
 * or left click into one int key code for handle_key. handle_key offers the key to the character
 * hook, then to the item claiming it as a hotkey, then to the clicked item, and otherwise to the
 * focused item's ProcessKey. Every resulting action passes through apply, which moves the focus,
 * redraws, calls help or hands back an ending. Before a key takes the focus off a field, leave
 * runs its Suspend and the leave hook. An ending the hook asks for waits in pending_end_ and
 * replaces whatever handle_key returns.
 */
#include "tui/form.hpp"

#include "tui/keys.hpp"

namespace tui {

namespace {
// An inactive item rests greyed (Off); Refresh draws the focused one HiStatus whatever its state.
tStatus resting_status(const ItemIOOBJ& item) { return item.active() ? tStatus::Norm : tStatus::Off; }
}  // namespace

// Only focusable items match, so the identifier of an inactive field or of a hotkey item gives -1
// and each caller then keeps or picks the focus itself.
int FormOBJ::index_of_id(int id) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->get_id() == id && items_[i]->focusable()) return static_cast<int>(i);
  return -1;
}

// Steps around the items circularly from one past `from`; the double modulo keeps j in range going
// backwards, e.g. from 0, step -1, n 5: -1 % 5 is -1, plus 5 is 4. With nothing focusable it
// returns `from`, which is -1 on go's call, so nothing is focused.
int FormOBJ::next_focusable(int from, int step) const {
  int n = static_cast<int>(items_.size());
  for (int i = 1; i <= n; ++i) {
    int j = ((from + step * i) % n + n) % n;
    if (items_[static_cast<std::size_t>(j)]->focusable()) return j;
  }
  return from;
}

// The focused item claims first, so its own key wins over the same key on a form-wide hotkey item;
// otherwise the earliest added wins.
int FormOBJ::claimant(int key) const {
  if (focused() && focused()->IsHotkey(key)) return focus_;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->IsHotkey(key)) return static_cast<int>(i);
  return -1;
}

int FormOBJ::item_at(int x, int y) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->focusable() && items_[i]->Ontarget(x, y)) return static_cast<int>(i);
  return -1;
}

void FormOBJ::Refresh() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    ItemIOOBJ& item = *items_[i];
    tStatus status = static_cast<int>(i) == focus_ ? tStatus::HiStatus : resting_status(item);
    item.WriteLabel(ui_, status);
    item.Display(ui_, status);
  }
}

// focus_ is set before Select so the item is focused() while it runs; an ending Select gives is
// only stored, and go acts on it after the next event.
void FormOBJ::focus(int index, int key, int x, int y) {
  focus_ = index;
  tAction a = focused()->Select(ui_, key, x, y);
  if (ends_form(a)) pending_end_ = a;
}

tAction FormOBJ::go() {
  pending_end_ = tAction::None;
  // With no focus yet, Refresh draws every item at rest.
  focus_ = -1;
  Refresh();
  int start = start_id_ >= 0 ? index_of_id(start_id_) : -1;
  if (start < 0 && !items_.empty()) start = next_focusable(-1, 1);
  if (start >= 0 && items_[static_cast<std::size_t>(start)]->focusable()) focus(start, 0, 0, 0);
  for (;;) {
    // Events other than keys and mouse presses are skipped; a press becomes kLeftClick with its
    // cell in e.x and e.y.
    Event e = ui_.read_event();
    int key = 0;
    if (e.kind == EventKind::Key) key = e.key;
    else if (e.kind == EventKind::MouseDown) key = keys::kLeftClick;
    else continue;
    tAction a = handle_key(key, e.x, e.y);
    if (pending_end_ != tAction::None) a = pending_end_;
    if (ends_form(a)) {
      ui_.screen.set_cursor_shape(CursorShape::Hidden);
      return a;
    }
  }
}

// The hook may rewrite key, x, y and id; the rewritten key is what the rest of this method routes.
tAction FormOBJ::handle_key(int key, int x, int y) {
  if (char_hook_) {
    int id = focused_id();
    const int old_id = id;
    tAction a = char_hook_(key, x, y, id);
    if (ends_form(a)) return a;
    if (a == tAction::Refresh) Refresh();
    // A moved identifier takes the focus only if that field is focusable, differs from the current
    // one and leave allows; the key is consumed either way.
    if (id != old_id) {
      int target = index_of_id(id);
      if (target >= 0 && target != focus_ && leave()) focus(target, 0, 0, 0);
      return tAction::None;
    }
    if (a == tAction::NextField || a == tAction::PrevField) return apply(a, false);
    if (key == 0) return tAction::None;
  }
  if (!focused()) return tAction::None;

  int hot = claimant(key);
  if (hot >= 0) {
    // Esc and F1 return before leave, so neither the field's Suspend nor the leave hook runs for
    // them.
    if (key == keys::kEsc) return tAction::Escaped;
    if (key == keys::kF1) return apply(tAction::Help, false);
    ItemIOOBJ& item = *items_[static_cast<std::size_t>(hot)];
    if (hot == focus_) return apply(item.Select(ui_, key, x, y), false);
    if (!leave()) return tAction::None;
    // A focusable claimant gets the focus directly and its Select's action goes through apply,
    // including an ending.
    if (item.focusable()) {
      focus_ = hot;
      return apply(item.Select(ui_, key, x, y), false);
    }
    // left is true: the field was suspended here, so apply neither leaves it again nor skips
    // giving it the focus back.
    return apply(item.hotkey_action(key), true);
  }

  if (key == keys::kLeftClick) {
    int target = item_at(x, y);
    // A click beside every item means nothing; it must not reach the
    // focused field (a yes/no field would flip).
    if (target < 0) return tAction::None;
    tAction a = tAction::None;
    if (target == focus_) {
      a = focused()->ProcessKey(ui_, key, x, y);
    } else if (leave()) {
      focus_ = target;
      a = focused()->Select(ui_, key, x, y);
    }
    // The pause follows every click on an item, even one whose leave was refused.
    ui_.sleep_ms(kClickPauseMs);
    return apply(a, false);
  }

  return apply(focused()->ProcessKey(ui_, key, x, y), false);
}

tAction FormOBJ::apply(tAction action, bool left) {
  switch (action) {
    case tAction::NextField:
    case tAction::PrevField: {
      // A refused leave keeps the focus; otherwise it steps one focusable item, wrapping at either
      // end.
      if (!left && !leave()) return tAction::None;
      focus(next_focusable(focus_, action == tAction::NextField ? 1 : -1), 0, 0, 0);
      return tAction::None;
    }
    case tAction::Refresh:
      Refresh();
      break;
    case tAction::Help:
      if (help_hook_) help_hook_(focused_id());
      break;
    default:
      if (ends_form(action)) return action;
      break;
  }
  // A pure hotkey that neither moved nor ended: the suspended field takes
  // the focus back.
  if (left && focused()) focus(focus_, 0, 0, 0);
  return tAction::None;
}

bool FormOBJ::leave() {
  ItemIOOBJ* item = focused();
  if (!item) return true;
  // A field refusing Suspend keeps the focus and the hook is not consulted.
  if (!item->Suspend(ui_)) return false;
  if (!leave_hook_) return true;
  int id = item->get_id();
  const int old_id = id;
  tAction a = leave_hook_(id);
  // Returning false stops the caller moving the focus; go then returns the stored ending.
  if (ends_form(a)) {
    pending_end_ = a;
    return false;
  }
  if (a == tAction::Refresh) {
    int keep = focus_;
    focus_ = -1;  // every item, the one being left included, at rest
    Refresh();
    focus_ = keep;
  }
  // Re-selecting the field brings back its label, message and cursor, which Suspend cleared.
  if (id == kKeepFocus) {
    focus(focus_, 0, 0, 0);
    return false;
  }
  if (id != old_id) {
    int target = index_of_id(id);
    // An identifier naming no focusable field sends the focus back to the field being left.
    focus(target >= 0 ? target : focus_, 0, 0, 0);
    return false;
  }
  return true;
}

}  // namespace tui
