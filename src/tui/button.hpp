#pragma once
// A push button: a label with a tilde-marked hot letter, a hotkey (Alt +
// that letter as a rule) and the action it gives when pressed. The hotkey
// or a click presses it even from another item; Tab only brings the focus,
// and then Enter, the space bar or a click presses it.
#include <string>
#include <string_view>

#include "tui/item.hpp"

namespace tui {

class Strip3dIOOBJ : public ItemIOOBJ {
 public:
  Strip3dIOOBJ(int x, int y, std::string_view label, int hotkey, tAction action);

  const std::string& label() const { return label_; }
  tAction action() const { return action_; }

  void Display(Ui& ui, tStatus status) override;
  tAction Select(Ui& ui, int key, int x, int y) override;
  tAction ProcessKey(Ui& ui, int key, int x, int y) override;
  bool Suspend(Ui& ui) override;

 private:
  std::string label_;
  tAction action_;
};

}  // namespace tui
