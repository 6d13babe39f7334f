#pragma once
// The items of a form. Every item has a boundary (screen cells, from 1), an
// optional hotkey, an identifier and may be able to take the focus. Visible
// items add a label drawn left of them and a message shown on the prompt
// line while they have the focus. Items are plain objects the screen owns
// (or hands to the form to own); the form passes the Ui on every call, so
// an item can be built before the form that runs it.
#include <string>
#include <string_view>

#include "tui/form_types.hpp"
#include "tui/ui.hpp"

namespace tui {

struct Boundary {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

class ItemIOOBJ {
 public:
  virtual ~ItemIOOBJ() = default;

  void SetID(int id) { vID = id; }
  int get_id() const { return vID; }
  void SetHotkey(int key) { vHotKey = key; }
  int get_hotkey() const { return vHotKey; }
  void set_active(bool on) { vActive = on; }
  bool active() const { return vActive; }
  const Boundary& boundary() const { return vBoundary; }

  // Whether the item takes the focus (fields, groups, buttons); pure hotkey
  // items only give an action.
  virtual bool focusable() const { return vActive; }
  // Whether the pointer cell (x, y) lies on the item.
  virtual bool Ontarget(int x, int y) const;
  virtual bool IsHotkey(int key) const { return vHotKey != 0 && key == vHotKey; }
  // The action of a pure hotkey item for a key it claimed.
  virtual tAction hotkey_action(int /*key*/) const { return tAction::None; }
  virtual void WriteLabel(Ui&, tStatus) {}
  virtual void Display(Ui&, tStatus) {}
  // The item receives the focus; `key` is what brought it there (0 when the
  // focus moved by Tab, Enter or an arrow), x and y the pointer for a click.
  virtual tAction Select(Ui&, int /*key*/, int /*x*/, int /*y*/) { return tAction::None; }
  virtual tAction ProcessKey(Ui&, int /*key*/, int /*x*/, int /*y*/) { return tAction::None; }
  // The focus is about to leave; false refuses.
  virtual bool Suspend(Ui&) { return true; }

 protected:
  Boundary vBoundary;
  int vHotKey = 0;
  int vID = 0;
  bool vActive = true;
};

// A key that gives an action wherever the focus is (Up, Down, F1).
class HotkeyIOOBJ : public ItemIOOBJ {
 public:
  HotkeyIOOBJ(int key, tAction action) : action_(action) { vHotKey = key; }
  bool focusable() const override { return false; }
  bool Ontarget(int, int) const override { return false; }
  tAction hotkey_action(int) const override { return action_; }

 private:
  tAction action_;
};

// The standard control keys: Tab, Shift+Tab, F10 and Esc.
class ControlKeysIOOBJ : public ItemIOOBJ {
 public:
  bool focusable() const override { return false; }
  bool Ontarget(int, int) const override { return false; }
  bool IsHotkey(int key) const override;
  tAction hotkey_action(int key) const override;
};

// An item with a label and a message.
class VisibleIOOBJ : public ItemIOOBJ {
 public:
  void SetLabel(std::string_view text) { label_ = std::string(text); }
  const std::string& label() const { return label_; }
  // The message shows at (x, y) while the item has the focus; the default
  // place is the prompt line, column 2 of row 25.
  void SetMessage(int x, int y, std::string_view text);
  void SetMessage(std::string_view text) { SetMessage(2, 25, text); }
  const std::string& message() const { return message_; }

  // Right-aligned one blank left of the field, hot letter marked by tildes.
  void WriteLabel(Ui& ui, tStatus status) override;
  // Redraws in the normal state, blanks the message; leaving is allowed.
  bool Suspend(Ui& ui) override;

 protected:
  void show_message(Ui& ui);
  void hide_message(Ui& ui);
  // The field colour of a state: focused, normal, greyed.
  static Attr field_colour(const Ui& ui, tStatus status);
  // The short beep of a key a field refuses.
  static void refuse_beep(Ui& ui) { ui.beep(800, 50); }

 private:
  std::string label_;
  std::string message_;
  int message_x_ = 2, message_y_ = 25;
};

}  // namespace tui
