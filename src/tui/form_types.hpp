#pragma once
// The values forms and their items trade: the action an item or hook gives
// back, the state an item is drawn in, and the rules of text and number
// fields. The numbers are fixed: screens and hooks compare against them.
namespace tui {

enum class tAction : int {
  None = 0,
  NextField = 1,
  PrevField = 2,
  Finished = 3,
  Escaped = 4,
  Refresh = 5,
  Signal = 6,
  Help = 8,
  Stop1 = 9,
  Stop2 = 10,
  Stop9 = 17,
};

// Actions that end a form: save, cancel and every stop code from Stop1 to
// Stop9 (the whole range, whether or not a value in it has a name).
constexpr bool ends_form(tAction a) {
  return a == tAction::Finished || a == tAction::Escaped ||
         (static_cast<int>(a) >= static_cast<int>(tAction::Stop1) &&
          static_cast<int>(a) <= static_cast<int>(tAction::Stop9));
}

enum class tStatus : int { HiStatus = 0, Norm = 1, Off = 2 };

// Field rules, bit flags.
inline constexpr unsigned AllowNull = 1;
inline constexpr unsigned EraseDefault = 8;
inline constexpr unsigned JumpIfFull = 16;

// A leave hook sets the identifier to this to keep the focus where it is
// (-2 as a signed 16-bit value).
inline constexpr int kKeepFocus = 65534;

}  // namespace tui
