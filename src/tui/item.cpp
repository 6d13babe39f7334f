/*
 * Gives the shared behaviour of form items: hit-testing against the boundary, the mapping of the
 * four control keys to actions, and for visible items the label, message and state colour the
 * fields draw with.
 */
#include "tui/item.hpp"

#include "tui/box.hpp"
#include "tui/keys.hpp"

namespace tui {

// Every edge is inclusive: X1 10 and X2 14 take clicks in columns 10 to 14.
bool ItemIOOBJ::Ontarget(int x, int y) const {
  return x >= vBoundary.X1 && x <= vBoundary.X2 && y >= vBoundary.Y1 && y <= vBoundary.Y2;
}

bool ControlKeysIOOBJ::IsHotkey(int key) const {
  return key == keys::kTab || key == keys::kShiftTab || key == keys::kF10 || key == keys::kEsc;
}

tAction ControlKeysIOOBJ::hotkey_action(int key) const {
  switch (key) {
    case keys::kTab: return tAction::NextField;
    case keys::kShiftTab: return tAction::PrevField;
    case keys::kF10: return tAction::Finished;
    case keys::kEsc: return tAction::Escaped;
    default: return tAction::None;
  }
}

void VisibleIOOBJ::SetMessage(int x, int y, std::string_view text) {
  message_x_ = x;
  message_y_ = y;
  message_ = std::string(text);
}

void VisibleIOOBJ::WriteLabel(Ui& ui, tStatus status) {
  if (label_.empty()) return;
  bool on = status == tStatus::HiStatus;
  // With X1 20 and a label whose hot_length is 5, the label fills columns 14 to 18 and column 19
  // stays blank.
  int x = vBoundary.X1 - 1 - hot_length(label_);
  write_hot(ui.screen, x, vBoundary.Y1, label_, on ? ui.theme.label_on : ui.theme.label_off,
            on ? ui.theme.label_on_hot : ui.theme.label_off_hot);
}

// The item is drawn at rest before its message is blanked; the focus is always let go.
bool VisibleIOOBJ::Suspend(Ui& ui) {
  Display(ui, tStatus::Norm);
  WriteLabel(ui, tStatus::Norm);
  hide_message(ui);
  return true;
}

void VisibleIOOBJ::show_message(Ui& ui) {
  if (message_.empty()) return;
  ui.screen.write(message_x_, message_y_, message_, ui.theme.prompt_line);
}

// Blanks as many columns as the message has characters; message_ itself stays, so the next
// show_message redraws it.
void VisibleIOOBJ::hide_message(Ui& ui) {
  if (message_.empty()) return;
  ui.screen.fill(message_x_, message_y_, message_x_ + static_cast<int>(message_.size()) - 1,
                 message_y_, ' ', ui.theme.prompt_line);
}

// Off and any other value fall through to the greyed colour.
Attr VisibleIOOBJ::field_colour(const Ui& ui, tStatus status) {
  switch (status) {
    case tStatus::HiStatus: return ui.theme.field_on;
    case tStatus::Norm: return ui.theme.field_off;
    case tStatus::Off: break;
  }
  return ui.theme.field_inactive;
}

}  // namespace tui
