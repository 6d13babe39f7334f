#pragma once
// Screen codes: each editing form sets `currentscreen` to its code when it
// starts; the form hooks and the clipboard dispatch on it. 0 before any form
// ran. Kept with the controls, below both the editor and the control-file
// forms that the installer shares.
namespace widgets {

inline constexpr int VENDORSCR = 1;
inline constexpr int PRODUCTSCR = 2;
inline constexpr int CATEGORYSCR = 3;
inline constexpr int SHIPPERSCR = 4;
inline constexpr int PAYSCR = 5;
inline constexpr int QTXSCR = 6;
inline constexpr int FIDOSCR = 7;

}  // namespace widgets
