#include "tui/curses/key_decoder.hpp"

#include <curses.h>

#include <array>
#include <string>

#include "platform/cp437.hpp"
#include "tui/keys.hpp"

namespace tui {

namespace {

constexpr char32_t kEscChar = 27;
// Longer "sequences" are line noise, not a terminal report.
constexpr int kMaxSequence = 64;

// Keys whose code ncurses assigns at run time, by their terminfo names:
// xterm's Ctrl + cursor keys.
struct NamedKey {
  std::string_view name;
  int code;
};
constexpr std::array<NamedKey, 6> kNamedKeys{{
    {"kLFT5", keys::kCtrlLeft},
    {"kRIT5", keys::kCtrlRight},
    {"kHOM5", keys::kCtrlHome},
    {"kEND5", keys::kCtrlEnd},
    {"kPRV5", keys::kCtrlPgUp},
    {"kNXT5", keys::kCtrlPgDn},
}};

// ncurses numbers the function keys with modifiers in groups of twelve:
// F13-F24 with Shift, F25-F36 with Ctrl, F49-F60 with Alt (xterm's layout).
int function_key_code(int n) {
  int group = (n - 1) / 12;
  int key = (n - 1) % 12 + 1;
  if (group == 0) return keys::function_key(key);
  if (key > 10) return 0;  // the PC table stops at F10 for modified keys
  switch (group) {
    case 1: return keys::kShiftF1 + key - 1;
    case 2: return keys::kCtrlF1 + key - 1;
    case 4: return keys::kAltF1 + key - 1;
    default: return 0;
  }
}

bool is_letter_or_digit(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

int pc_key_of_curses_key(int curses_key, std::string_view name) {
  if (curses_key >= KEY_F(1) && curses_key <= KEY_F(60)) return function_key_code(curses_key - KEY_F0);
  switch (curses_key) {
    case KEY_UP: return keys::kUp;
    case KEY_DOWN: return keys::kDown;
    case KEY_LEFT: return keys::kLeft;
    case KEY_RIGHT: return keys::kRight;
    case KEY_HOME: case KEY_A1: case KEY_FIND: return keys::kHome;
    case KEY_END: case KEY_C1: case KEY_SELECT: return keys::kEnd;
    case KEY_PPAGE: case KEY_A3: return keys::kPgUp;
    case KEY_NPAGE: case KEY_C3: return keys::kPgDn;
    case KEY_IC: return keys::kIns;
    case KEY_DC: return keys::kDel;
    case KEY_BTAB: return keys::kShiftTab;
    case KEY_BACKSPACE: return keys::kBackspace;
    case KEY_ENTER: return keys::kEnter;
    default: break;
  }
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return k.code;
  return 0;
}

// A cursor, editing or function key that ncurses left undecoded, because
// the terminal sent it in the other cursor-key mode than its terminal
// description names (before the program's keypad mode reached it, or a
// terminal that ignores that mode). Modifier parameters other than "1"
// (none) are not guessed at: 0 for those and for every other sequence.
int pc_key_of_csi(const std::string& parameters, char32_t final_byte) {
  std::string number = parameters;
  std::size_t semicolon = parameters.find(';');
  if (semicolon != std::string::npos) {
    if (parameters.substr(semicolon + 1) != "1") return 0;
    number = parameters.substr(0, semicolon);
  }
  if (final_byte != '~') {
    if (!number.empty() && number != "1") return 0;
    switch (final_byte) {
      case 'A': return keys::kUp;
      case 'B': return keys::kDown;
      case 'C': return keys::kRight;
      case 'D': return keys::kLeft;
      case 'H': return keys::kHome;
      case 'F': return keys::kEnd;
      case 'P': return keys::kF1;
      case 'Q': return keys::kF2;
      case 'R': return keys::kF3;
      case 'S': return keys::kF4;
      case 'Z': return keys::kShiftTab;
      default: return 0;
    }
  }
  if (number.empty() || number.size() > 2 ||
      number.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  switch (std::stoi(number)) {
    case 1: case 7: return keys::kHome;
    case 2: return keys::kIns;
    case 3: return keys::kDel;
    case 4: case 8: return keys::kEnd;
    case 5: return keys::kPgUp;
    case 6: return keys::kPgDn;
    case 11: return keys::kF1;
    case 12: return keys::kF2;
    case 13: return keys::kF3;
    case 14: return keys::kF4;
    case 15: return keys::kF5;
    case 17: return keys::kF6;
    case 18: return keys::kF7;
    case 19: return keys::kF8;
    case 20: return keys::kF9;
    case 21: return keys::kF10;
    default: return 0;
  }
}

std::optional<int> pc_key_of_char(char32_t c) {
  if (c == 0) return 0;                    // Ctrl+Space: nothing on the PC
  if (c == 127) return keys::kBackspace;   // what terminals send for Backspace
  if (c < 127) return static_cast<int>(c);
  std::optional<unsigned char> byte = platform::unicode_to_cp437(c);
  if (!byte) return std::nullopt;
  return static_cast<int>(*byte);
}

void KeyDecoder::emit_key(int code, std::uint64_t now_ms) {
  if (code == 0) return;
  Event e;
  e.kind = EventKind::Key;
  e.key = code;
  e.time_ms = now_ms;
  ready_.push_back(e);
}

void KeyDecoder::normal_char(char32_t c, std::uint64_t now_ms) {
  if (c == kEscChar) {
    state_ = State::Escape;
    sequence_length_ = 0;
    return;
  }
  std::optional<int> code = pc_key_of_char(c);
  if (!code) {
    ++refusals_;
    return;
  }
  emit_key(*code, now_ms);
}

void KeyDecoder::normal_key(int curses_key, std::string_view name, std::uint64_t now_ms) {
  emit_key(pc_key_of_curses_key(curses_key, name), now_ms);
}

void KeyDecoder::feed_char(char32_t c, std::uint64_t now_ms) {
  switch (state_) {
    case State::Normal:
      normal_char(c, now_ms);
      return;
    case State::Escape:
      if (c == kEscChar) {
        // Esc pressed twice: the first stands alone, the second waits.
        emit_key(keys::kEsc, now_ms);
        return;
      }
      if (c == '[') {
        state_ = State::Csi;
        parameters_.clear();
        return;
      }
      if (c == 'O') {
        state_ = State::Ss3;
        return;
      }
      if (c == ']') {
        state_ = State::Osc;
        return;
      }
      state_ = State::Normal;
      if (is_letter_or_digit(c)) {
        emit_key(keys::alt_key(static_cast<char>(c)), now_ms);
        return;
      }
      if (c < 0x20 || c == 127) {
        // Esc and Enter (or Tab, Backspace) typed in one breath arrive
        // together; no report starts so, and both keys were meant.
        emit_key(keys::kEsc, now_ms);
        normal_char(c, now_ms);
        return;
      }
      // Esc + anything else is no key of the PC: an unknown report, dropped.
      return;
    case State::Csi:
      // Parameters and intermediates run to a final byte 0x40-0x7E.
      if (c >= 0x20 && c <= 0x3F && ++sequence_length_ < kMaxSequence) {
        parameters_ += static_cast<char>(c);
        return;
      }
      state_ = State::Normal;
      if (c >= 0x40 && c <= 0x7E) {
        if (int code = pc_key_of_csi(parameters_, c)) emit_key(code, now_ms);
        return;
      }
      if (c < 0x20 || c > 0x7E) normal_char(c, now_ms);  // the sequence was cut short
      return;
    case State::Ss3:
      state_ = State::Normal;
      if (c < 0x20 || c > 0x7E) {
        normal_char(c, now_ms);
      } else if (int code = pc_key_of_csi("", c)) {
        emit_key(code, now_ms);
      }
      return;
    case State::Osc:
      // An operating-system command ends with BEL or ESC backslash.
      if (c == 7 || ++sequence_length_ >= kMaxSequence) state_ = State::Normal;
      else if (c == kEscChar) state_ = State::OscEscape;
      return;
    case State::OscEscape:
      state_ = State::Normal;
      return;
  }
}

void KeyDecoder::feed_key(int curses_key, std::string_view name, std::uint64_t now_ms) {
  if (state_ == State::Escape && curses_key >= KEY_F(1) && curses_key <= KEY_F(10)) {
    // Terminals whose Meta key sends Esc do so before function keys too.
    state_ = State::Normal;
    emit_key(keys::kAltF1 + (curses_key - KEY_F(1)), now_ms);
    return;
  }
  if (state_ == State::Escape) emit_key(keys::kEsc, now_ms);
  state_ = State::Normal;
  normal_key(curses_key, name, now_ms);
}

void KeyDecoder::feed_mouse(MouseAction action, int x, int y, std::uint64_t now_ms) {
  if (state_ == State::Escape) emit_key(keys::kEsc, now_ms);
  state_ = State::Normal;

  Event e;
  e.x = x;
  e.y = y;
  e.time_ms = now_ms;
  switch (action) {
    case MouseAction::Press:
      e.kind = EventKind::MouseDown;
      e.key = keys::kLeftClick;
      if (last_press_ && last_press_->x == x && last_press_->y == y &&
          now_ms - last_press_->time_ms <= kDoubleClickMs) {
        e.double_click = true;
        last_press_.reset();  // a third click starts a new pair
      } else {
        last_press_ = e;
      }
      button_down_ = true;
      break;
    case MouseAction::Release:
      e.kind = EventKind::MouseUp;
      button_down_ = false;
      break;
    case MouseAction::WheelUp:
      e.kind = EventKind::WheelUp;
      break;
    case MouseAction::WheelDown:
      e.kind = EventKind::WheelDown;
      break;
  }
  ready_.push_back(e);
}

void KeyDecoder::feed_pause(std::uint64_t now_ms) {
  if (state_ == State::Escape) emit_key(keys::kEsc, now_ms);
  // Esc O alone is Alt+Shift+O, not the start of a sequence.
  if (state_ == State::Ss3) emit_key(keys::alt_key('O'), now_ms);
  state_ = State::Normal;
}

std::optional<Event> KeyDecoder::take() {
  if (ready_.empty()) return std::nullopt;
  Event e = ready_.front();
  ready_.pop_front();
  return e;
}

int KeyDecoder::take_refusals() {
  int n = refusals_;
  refusals_ = 0;
  return n;
}

}  // namespace tui
