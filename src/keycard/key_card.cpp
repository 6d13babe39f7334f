/*
 * Runs an interactive test card on the terminal: box borders, special characters and all sixteen
 * colours, then a log of every key, click, release and wheel event as a readable line. The last
 * eight descriptions scroll in the log, and the newest also shows on the bottom row. Ctrl+R
 * reports the size of the file named by the first argument, Ctrl+O writes a line through
 * run_outside, and Ins toggles the cursor shape. The loop ends on Alt+X or on two Esc events in a
 * row, returning 0.
 */
#include "keycard/key_card.hpp"

#include <cstdio>
#include <deque>
#include <string>

#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "tui/box.hpp"
#include "tui/curses/curses_terminal.hpp"
#include "tui/keys.hpp"
#include "tui/ui.hpp"

namespace keycard {

namespace {

namespace keys = tui::keys;

// The log occupies rows kLogTop to kLogTop+kLogRows-1, under the "Events:" heading one row above.
constexpr int kLogTop = 15;
constexpr int kLogRows = 8;

// Function-key ranges are checked first, then Alt letters, then named keys, then control and
// printable codes. An unnamed code gives "", which describe then leaves out; kF1+2 gives "F3".
std::string key_name(int code) {
  if (code >= keys::kF1 && code <= keys::kF10) return "F" + std::to_string(code - keys::kF1 + 1);
  if (code >= keys::kShiftF1 && code < keys::kShiftF1 + 10)
    return "Shift+F" + std::to_string(code - keys::kShiftF1 + 1);
  if (code >= keys::kCtrlF1 && code < keys::kCtrlF1 + 10)
    return "Ctrl+F" + std::to_string(code - keys::kCtrlF1 + 1);
  if (code >= keys::kAltF1 && code < keys::kAltF1 + 10)
    return "Alt+F" + std::to_string(code - keys::kAltF1 + 1);
  if (char c = keys::alt_key_letter(code)) return std::string("Alt+") + c;
  switch (code) {
    case keys::kBackspace: return "Backspace";
    case keys::kTab: return "Tab";
    case keys::kEnter: return "Enter";
    case keys::kEsc: return "Esc";
    case keys::kSpace: return "Space";
    case keys::kShiftTab: return "Shift+Tab";
    case keys::kHome: return "Home";
    case keys::kEnd: return "End";
    case keys::kUp: return "Up";
    case keys::kDown: return "Down";
    case keys::kLeft: return "Left";
    case keys::kRight: return "Right";
    case keys::kPgUp: return "PgUp";
    case keys::kPgDn: return "PgDn";
    case keys::kIns: return "Ins";
    case keys::kDel: return "Del";
    case keys::kF11: return "F11";
    case keys::kF12: return "F12";
    case keys::kCtrlLeft: return "Ctrl+Left";
    case keys::kCtrlRight: return "Ctrl+Right";
    default: break;
  }
  // A control code is shown as Ctrl with the character 64 above it, so code 1 reads "Ctrl+A".
  if (code > 0 && code < 32) return "Ctrl+" + std::string(1, static_cast<char>('@' + code));
  if (code >= 32 && code < 256) return std::string("'") + static_cast<char>(code) + "'";
  return "";
}

std::string describe(const tui::Event& e) {
  std::string at = " at " + std::to_string(e.x) + "," + std::to_string(e.y);
  switch (e.kind) {
    case tui::EventKind::Key: {
      std::string name = key_name(e.key);
      return "key " + std::to_string(e.key) + (name.empty() ? "" : " " + name);
    }
    case tui::EventKind::MouseDown:
      return std::string(e.double_click ? "double click " : "click ") + std::to_string(e.key) + at;
    case tui::EventKind::MouseUp: return "release" + at;
    case tui::EventKind::WheelUp: return "wheel up" + at;
    case tui::EventKind::WheelDown: return "wheel down" + at;
  }
  return "";
}

void draw_card(tui::Screen& s) {
  s.clear(0x07);
  s.write(2, 1, "KORV_KEYS test card.  Alt+X or Esc twice: end  Ctrl+R: read file  Ctrl+O: shell", 0x0F);

  tui::draw_box(s, 2, 3, 30, 9, tui::Border::Double, 0x1E, 0x1F);
  tui::draw_title(s, 2, 30, 3, " Double ", 0x1E);
  tui::draw_box(s, 4, 5, 16, 8, tui::Border::Single, 0x1F, 0x1F);
  tui::draw_box(s, 18, 5, 28, 8, tui::Border::SingleHorzDoubleVert, 0x1F, 0x1F);
  s.write(6, 6, "\x04 \xB0\xB1\xB2\xDB", 0x1F);  // diamond and shades
  s.write(20, 6, "\x10 \xFA \x11", 0x1F);

  // The sixteen colours: each as a background with its number, and each as
  // a foreground on black.
  s.write(34, 3, "Backgrounds", 0x07);
  for (int b = 0; b < 16; ++b) {
    char label[4];
    std::snprintf(label, sizeof label, "%2X ", b);
    // Labels are black on backgrounds 7 and 10 to 15 and white on the others. The attribute is the
    // foreground plus 16 times the background, so b=1 gives 15+16=31.
    int fore = (b == 15 || b == 7 || b >= 10) ? 0 : 15;
    // Eight labels per row, three columns each, so b=9 lands at column 37 on row 5.
    s.write(34 + 3 * (b % 8), 4 + b / 8, label, static_cast<std::uint8_t>(fore + 16 * b));
  }
  s.write(34, 7, "Foregrounds", 0x07);
  for (int f = 0; f < 16; ++f) {
    char label[4];
    std::snprintf(label, sizeof label, "%2X ", f);
    s.write(34 + 3 * (f % 8), 8 + f / 8, label, static_cast<std::uint8_t>(f));
  }

  s.write(2, kLogTop - 1, "Events:", 0x0F);
}

std::string read_report(const std::string& file) {
  // An empty name means no argument was given. Otherwise the file is read whole, and only its size
  // is reported with its host path.
  if (file.empty()) return "no file named on the command line";
  std::string bytes = platform::read_file(file);
  return platform::host_path(file) + ": " + std::to_string(bytes.size()) + " bytes";
}

void show_log(tui::Screen& s, const std::deque<std::string>& log) {
  for (int i = 0; i < kLogRows; ++i) {
    // Each row is cleared first, so a shorter line leaves no trace of a longer one before it, and
    // rows past the log's size stay blank.
    s.fill(4, kLogTop + i, 80, kLogTop + i, ' ', 0x07);
    if (static_cast<std::size_t>(i) < log.size()) s.write(4, kLogTop + i, log[static_cast<std::size_t>(i)], 0x07);
  }
}

constexpr int kCtrlO = 15;
constexpr int kCtrlR = 18;

}  // namespace

int run_korv_keys(int argc, char** argv) {
  const std::string file = argc > 1 ? argv[1] : "";
  std::unique_ptr<tui::Terminal> terminal = tui::open_terminal();
  tui::Ui ui(*terminal);
  draw_card(ui.screen);

  std::deque<std::string> log;
  bool last_was_esc = false;
  bool insert = false;
  for (;;) {
    tui::Event e = ui.read_event();
    log.push_back(describe(e));
    if (log.size() > static_cast<std::size_t>(kLogRows)) log.pop_front();
    show_log(ui.screen, log);
    std::string last = "Last: " + describe(e);
    ui.screen.fill(2, 25, 80, 25, ' ', 0x70);
    ui.screen.write(2, 25, last, 0x70);
    // The cursor follows the text like a field's; Ins switches its shape
    // between overtype (underline) and insert (half block).
    ui.screen.set_cursor(2 + static_cast<int>(last.size()), 25);
    // Ins is toggled before the shape is set, so the new shape shows on this very event.
    if (e.is_key(keys::kIns)) insert = !insert;
    ui.screen.set_cursor_shape(insert ? tui::CursorShape::HalfBlock : tui::CursorShape::Underline);

    if (e.is_key(kCtrlR)) {
      ui.screen.fill(2, 12, 80, 12, ' ', 0x07);
      ui.screen.write(2, 12, "Read " + read_report(file), 0x07);
    }
    if (e.is_key(kCtrlO)) {
      terminal->run_outside([] {
        std::puts("Outside the screen: an external program writes here.");
        std::fflush(stdout);
      });
    }
    if (e.is_key(keys::alt_key('X'))) break;
    // An Esc sets last_was_esc and any other event clears it, so only two consecutive Esc events
    // end the loop; Esc, click, Esc does not.
    if (e.is_key(keys::kEsc)) {
      if (last_was_esc) break;
      last_was_esc = true;
    } else {
      last_was_esc = false;
    }
  }
  return 0;
}

}  // namespace keycard
