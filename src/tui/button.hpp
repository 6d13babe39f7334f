#pragma once
// A push button: a text with a tilde-marked hot letter, a hotkey (Alt +
// that letter as a rule) and the action it gives when pressed. The hotkey
// or a click presses it even from another item; Tab only brings the focus,
// and then Enter, the space bar or a click presses it. While it has the
// focus its message (what Enter does there) shows on the prompt line.
#include <string>
#include <string_view>

#include "tui/item.hpp"

namespace tui {

class Strip3dIOOBJ : public VisibleIOOBJ {
 public:
  Strip3dIOOBJ(int x, int y, std::string_view text, int hotkey, tAction action);

  const std::string& text() const { return text_; }
  tAction action() const { return action_; }

  void Display(Ui& ui, tStatus status) override;
  tAction Select(Ui& ui, int key, int x, int y) override;
  tAction ProcessKey(Ui& ui, int key, int x, int y) override;

 private:
  std::string text_;
  tAction action_;
};

}  // namespace tui
