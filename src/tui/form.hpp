#pragma once
// A form: items added in order, run as a modal loop that returns the action
// it ended with. Where a key goes, and what each action does, is decided
// here and nowhere else:
//
//  1. the character hook sees every key first; it may end the form, ask for
//     a redraw, swallow the key (set it to 0) or move the focus (set the
//     identifier to another field's);
//  2. hotkeys: the focused item first, then every item in the order added.
//     Esc ends the form with Escaped, F1 calls the help hook with the
//     focused field's identifier; for other keys the focused item is left
//     (its Suspend, then the leave hook), and the claiming item either takes
//     the focus through Select or, a pure hotkey, gives its action;
//  3. a left click on an item: the focused item gets ProcessKey, another
//     item the focus and Select; then a pause of 175 ms;
//  4. everything else goes to the focused item's ProcessKey.
//
// Leaving a field always passes the leave hook; a hook that sets the
// identifier to kKeepFocus keeps the focus where it is, another identifier
// sends it there instead. The finish key (F10) and the buttons' keys leave
// the field too, so a field the hook refuses cannot be saved around.
//
// A screen declares its items and runs the form:
//
//   tui::FormOBJ form(ui);
//   form.make<tui::HotkeyIOOBJ>(keys::kF1, tAction::Help);
//   form.make<tui::ControlKeysIOOBJ>();
//   form.make<tui::HotkeyIOOBJ>(keys::kUp, tAction::PrevField);
//   form.make<tui::HotkeyIOOBJ>(keys::kDown, tAction::NextField);
//   form.AddItem(name_field);              // built, labelled, valued by the screen
//   form.make<tui::Strip3dIOOBJ>(16, 22, "  ~S~ave  ", keys::alt_key('S'), tAction::Finished);
//   form.set_leave_hook(...);
//   if (form.go() == tAction::Finished) { /* read the fields back */ }
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "tui/item.hpp"
#include "tui/ui.hpp"

namespace tui {

class FormOBJ {
 public:
  // The key (a key code, 513 for a click), the pointer and the focused
  // field's identifier, all changeable.
  using CharHook = std::function<tAction(int& key, int& x, int& y, int& id)>;
  // The identifier of the field being left, changeable.
  using LeaveHook = std::function<tAction(int& id)>;
  using HelpHook = std::function<void(int id)>;

  static constexpr int kClickPauseMs = 175;

  explicit FormOBJ(Ui& ui) : ui_(ui) {}
  FormOBJ(const FormOBJ&) = delete;
  FormOBJ& operator=(const FormOBJ&) = delete;

  // An item the caller keeps alive for as long as the form runs (the
  // program-wide fields the hooks reach).
  void AddItem(ItemIOOBJ& item) { items_.push_back(&item); }
  // An item the form builds and owns (keys, buttons local to one screen).
  template <class T, class... Args>
  T& make(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    owned_.push_back(std::move(owned));
    items_.push_back(&ref);
    return ref;
  }

  void set_char_hook(CharHook hook) { char_hook_ = std::move(hook); }
  void set_leave_hook(LeaveHook hook) { leave_hook_ = std::move(hook); }
  void set_help_hook(HelpHook hook) { help_hook_ = std::move(hook); }
  // The field that takes the focus first (default: the first that can).
  void set_start_id(int id) { start_id_ = id; }

  // Draws every item, focuses the first field and runs until an action ends
  // the form: Finished, Escaped or Stop1 to Stop9.
  tAction go();

  // Redraws every item, the focused one highlighted.
  void Refresh();
  ItemIOOBJ* focused() const { return focus_ < 0 ? nullptr : items_[static_cast<std::size_t>(focus_)]; }
  int focused_id() const { return focused() ? focused()->get_id() : 0; }

 private:
  tAction handle_key(int key, int x, int y);
  // Acts on an item's action; `left` says the focused item was already
  // suspended for this key.
  tAction apply(tAction action, bool left);
  // Runs the focused item's Suspend and the leave hook. False when the
  // focus must stay (or the hook moved it, or ended the form).
  bool leave();
  void focus(int index, int key, int x, int y);
  int index_of_id(int id) const;
  int next_focusable(int from, int step) const;
  int claimant(int key) const;
  int item_at(int x, int y) const;

  Ui& ui_;
  std::vector<ItemIOOBJ*> items_;
  std::vector<std::unique_ptr<ItemIOOBJ>> owned_;
  CharHook char_hook_;
  LeaveHook leave_hook_;
  HelpHook help_hook_;
  int start_id_ = -1;
  int focus_ = -1;
  tAction pending_end_ = tAction::None;  // an ending the leave hook asked for
};

}  // namespace tui
