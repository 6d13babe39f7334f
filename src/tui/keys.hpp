#pragma once
// Key codes as the whole program sees them, numbered as on the PC: a
// character gives its code page 437 byte 1 to 255, an extended key 256 plus
// its scan code, a left mouse click 513.
namespace tui::keys {

inline constexpr int kExtended = 256;

inline constexpr int kCtrlE = 5;
inline constexpr int kCtrlF = 6;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kCtrlY = 25;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;

inline constexpr int kShiftTab = kExtended + 15;  // 271
inline constexpr int kF1 = kExtended + 59;        // 315 .. F10 = 324
inline constexpr int kF2 = kF1 + 1;
inline constexpr int kF3 = kF1 + 2;
inline constexpr int kF4 = kF1 + 3;
inline constexpr int kF5 = kF1 + 4;
inline constexpr int kF6 = kF1 + 5;
inline constexpr int kF7 = kF1 + 6;
inline constexpr int kF8 = kF1 + 7;
inline constexpr int kF9 = kF1 + 8;
inline constexpr int kF10 = kF1 + 9;
inline constexpr int kHome = kExtended + 71;  // 327
inline constexpr int kUp = kExtended + 72;    // 328
inline constexpr int kPgUp = kExtended + 73;  // 329
inline constexpr int kLeft = kExtended + 75;  // 331
inline constexpr int kRight = kExtended + 77; // 333
inline constexpr int kEnd = kExtended + 79;   // 335
inline constexpr int kDown = kExtended + 80;  // 336
inline constexpr int kPgDn = kExtended + 81;  // 337
inline constexpr int kIns = kExtended + 82;   // 338
inline constexpr int kDel = kExtended + 83;   // 339
inline constexpr int kShiftF1 = kExtended + 84;  // .. Shift+F10 = 256 + 93
inline constexpr int kCtrlF1 = kExtended + 94;   // .. Ctrl+F10 = 256 + 103
inline constexpr int kAltF1 = kExtended + 104;   // .. Alt+F10 = 256 + 113
inline constexpr int kAltF4 = kAltF1 + 3;        // 363
inline constexpr int kCtrlLeft = kExtended + 115;
inline constexpr int kCtrlRight = kExtended + 116;
inline constexpr int kCtrlEnd = kExtended + 117;
inline constexpr int kCtrlPgDn = kExtended + 118;
inline constexpr int kCtrlHome = kExtended + 119;
inline constexpr int kCtrlPgUp = kExtended + 132;
inline constexpr int kF11 = kExtended + 133;
inline constexpr int kF12 = kExtended + 134;

inline constexpr int kLeftClick = 513;

// Function key n (1 to 10; 11 and 12 too).
constexpr int function_key(int n) { return n <= 10 ? kF1 + n - 1 : kF11 + n - 11; }

// Alt + a letter or digit: 256 + the scan code of that key; 0 for others.
constexpr int alt_key(char c) {
  constexpr const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr int first_scan[] = {16, 30, 44};
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i] != '\0'; ++i)
      if (rows[r][i] == c) return kExtended + first_scan[r] + i;
  if (c >= '1' && c <= '9') return kExtended + 120 + (c - '1');
  if (c == '0') return kExtended + 129;
  return 0;
}

// The letter or digit of an Alt key code (0 when it is none).
constexpr char alt_key_letter(int code) {
  for (char c = 'A'; c <= 'Z'; ++c)
    if (alt_key(c) == code) return c;
  for (char c = '0'; c <= '9'; ++c)
    if (alt_key(c) == code) return c;
  return 0;
}

}  // namespace tui::keys
