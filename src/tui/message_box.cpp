/*
 * Builds modal boxes. run_box sizes and centres a Window for the title, lines and buttons, places
 * the buttons in one row, then loops over events until a button, Esc, F10 or Enter gives an
 * action. Placed records point into the caller's button vector, which must stay unchanged for the
 * call. message_box and prompt_box only supply fixed button sets.
 */
#include "tui/message_box.hpp"

#include <algorithm>

#include "platform/text.hpp"
#include "tui/keys.hpp"

namespace tui {

namespace {
constexpr int kButtonGap = 2;

struct Placed {
  const BoxButton* button;
  int x, y, width;
};

void draw_buttons(Ui& ui, const std::vector<Placed>& placed, std::size_t focus) {
  for (std::size_t i = 0; i < placed.size(); ++i) {
    bool on = i == focus;
    write_hot(ui.screen, placed[i].x, placed[i].y, placed[i].button->label,
              on ? ui.theme.button_on : ui.theme.button_off,
              on ? ui.theme.button_on_hot : ui.theme.button_off_hot);
  }
}

// The button a key presses: its hotkey, or its hot letter typed alone.
int button_of_key(const std::vector<Placed>& placed, int key) {
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const BoxButton& b = *placed[i].button;
    // The explicit hotkey is tested before the hot letter, and buttons are tried in order, so the
    // first button that matches wins.
    if (b.hotkey != 0 && key == b.hotkey) return static_cast<int>(i);
    char hot = hot_letter(b.label);
    // The typed key is upper-cased before it is compared with the label's hot letter.
    if (hot != 0 && key >= 1 && key <= 255 && platform::upcase(static_cast<char>(key)) == hot)
      return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

tAction run_box(Ui& ui, const std::string& title, const std::vector<std::string>& lines,
                const std::vector<BoxButton>& buttons, const BoxLook& look) {
  int text_width = 0;
  for (const std::string& line : lines) text_width = std::max(text_width, static_cast<int>(line.size()));
  int buttons_width = 0;
  for (const BoxButton& b : buttons) buttons_width += hot_length(b.label);
  // Gaps go before, between and after the buttons: two buttons of widths 8 and 7 take 8 + 7 + 2 ×
  // 3 = 21 columns.
  if (!buttons.empty()) buttons_width += kButtonGap * (static_cast<int>(buttons.size()) + 1);
  int title_width = static_cast<int>(title.size()) + 2;
  // The inner width is the widest of text, button row and title plus two, at least 1, and at most
  // kWidth - 4.
  int inner = std::min(Screen::kWidth - 4, std::max({text_width, buttons_width, title_width, 1}));
  // The button row adds one row; rows are capped at kHeight - 3, and lines past the cap are not
  // shown.
  int rows = std::min(Screen::kHeight - 3, static_cast<int>(lines.size()) + (buttons.empty() ? 0 : 1));
  int width = inner + 2, height = rows + 2;
  // Integer halving centres the box, leaving one column or row less before it than after it when
  // the spare space is odd.
  int x1 = (Screen::kWidth - width) / 2 + 1;
  int y1 = (Screen::kHeight - height) / 2 + 1;

  Window win(ui, x1, y1, x1 + width - 1, y1 + height - 1, title, look.border);
  if (look.colors) win.set_colors(*look.colors);
  win.draw();
  int text_rows = rows - (buttons.empty() ? 0 : 1);
  for (int i = 0; i < text_rows; ++i) win.write(1, i + 1, lines[static_cast<std::size_t>(i)]);

  std::vector<Placed> placed;
  // Centres the button row in the body: with the 21-column buttons in a 30-column body, the first
  // button starts (30 - 21) / 2 + 2 = 6 columns past body_x1.
  int bx = win.body_x1() + (inner - buttons_width) / 2 + kButtonGap;
  for (const BoxButton& b : buttons) {
    int w = hot_length(b.label);
    // Buttons sit on the body's last row, below the text lines.
    placed.push_back(Placed{&b, bx, win.body_y2(), w});
    bx += w + kButtonGap;
  }
  std::size_t focus = 0;
  CursorShape shape = ui.screen.cursor_shape();
  ui.screen.set_cursor_shape(CursorShape::Hidden);
  tAction result = tAction::None;
  while (result == tAction::None) {
    draw_buttons(ui, placed, focus);
    Event e = ui.read_event();
    if (e.kind == EventKind::MouseDown) {
      for (const Placed& p : placed)
        if (e.y == p.y && e.x >= p.x && e.x < p.x + p.width) result = p.button->action;
      continue;
    }
    if (e.kind != EventKind::Key) continue;
    int pressed = button_of_key(placed, e.key);
    if (pressed >= 0) {
      result = placed[static_cast<std::size_t>(pressed)].button->action;
    } else if (e.key == keys::kEsc) {
      result = tAction::Escaped;
    } else if (e.key == keys::kF10) {
      result = tAction::Finished;
    } else if ((e.key == keys::kEnter || e.key == keys::kSpace) && !placed.empty()) {
      result = placed[focus].button->action;
    } else if (e.key == keys::kEnter) {
      result = tAction::Finished;
    } else if (!placed.empty() && (e.key == keys::kTab || e.key == keys::kRight)) {
      // Tab, Shift+Tab and the arrows cycle the focus, wrapping round at both ends.
      focus = (focus + 1) % placed.size();
    } else if (!placed.empty() && (e.key == keys::kShiftTab || e.key == keys::kLeft)) {
      focus = (focus + placed.size() - 1) % placed.size();
    }
  }
  win.remove();
  // The caller's cursor shape comes back only after the window is removed.
  ui.screen.set_cursor_shape(shape);
  return result;
}

tAction message_box(Ui& ui, const std::string& title, const std::vector<std::string>& lines,
                    const BoxLook& look) {
  return run_box(ui, title, lines, {BoxButton{"  ~O~K  ", keys::alt_key('O'), tAction::Finished}},
                 look);
}

tAction prompt_box(Ui& ui, const std::string& title, const std::vector<std::string>& lines,
                   tAction yes, tAction no, const BoxLook& look) {
  return run_box(ui, title, lines,
                 {BoxButton{"  ~Y~es  ", keys::alt_key('Y'), yes},
                  BoxButton{"  ~N~o  ", keys::alt_key('N'), no}},
                 look);
}

}  // namespace tui
