/*
 * Draws the frame every form sits in: the top line, the bottom line and the desktop between them.
 * The FrameMode given at construction decides whether the top line carries hints and the active
 * vendor, and whether error boxes beep. SaveHelps and RestoreHelps are a pair: one saved screen is
 * held in scr_ until it is restored once. startsort and endsort are a pair in the same way,
 * holding the Wait window in Mwin_.
 */
#include "widgets/screen_frame.hpp"

#include <algorithm>

#include "platform/text.hpp"
#include "tui/box.hpp"
#include "tui/message_box.hpp"

namespace widgets {

// Lines beyond kMaxLines are dropped: 25 lines give max 20 and fill msg[0] to msg[19].
messagerec messagerec::of(std::string_view title, const std::vector<std::string>& lines) {
  messagerec r;
  r.title = platform::cut(title);
  for (const std::string& line : lines) {
    if (static_cast<std::size_t>(r.max) >= kMaxLines) break;
    r.msg[static_cast<std::size_t>(r.max++)] = platform::cut(line, kLineLength);
  }
  return r;
}

void Frame::ClearTop() { ui_.screen.fill(1, 1, 80, 1, ' ', kLineColour); }

void Frame::ClearBottom() { ui_.screen.fill(1, 25, 80, 25, ' ', kLineColour); }

void Frame::write_hints(int y, std::string_view text) {
  tui::write_hot(ui_.screen, 2, y, text, kLineColour, kHotColour);
}

void Frame::TopHelp(std::string_view text) {
  ClearTop();
  write_hints(1, text);
  // The vendor is read through the pointer on each call, so a change of active vendor shows the
  // next time the top line is drawn.
  if (mode_.activevendor) {
    ui_.screen.put(64, 1, 179, kLineColour);
    ui_.screen.write(65, 1, "Vendor:", 0x71);
    ui_.screen.write(73, 1, platform::upcase(*mode_.activevendor), kHotColour);
  }
}

void Frame::TopNormal() {
  if (mode_.top_hints) TopHelp("~F1~-Help");
  else ClearTop();
}

void Frame::BottomHelp(std::string_view text) {
  ClearBottom();
  write_hints(25, text);
}

void Frame::ClearDesktop() {
  ui_.screen.fill(1, 2, 80, 24, kDesktopChar, kDesktopColour);
  TopNormal();
  ClearBottom();
}

void Frame::SaveHelps() {
  scr_ = ui_.screen.save_all();
  scr_cursor_x_ = ui_.screen.cursor_x();
  scr_cursor_y_ = ui_.screen.cursor_y();
  scr_cursor_shape_ = ui_.screen.cursor_shape();
}

void Frame::RestoreHelps() {
  // Without an earlier SaveHelps this does nothing, and the reset below means a second call does
  // nothing too.
  if (!scr_) return;
  ui_.screen.restore(*scr_);
  ui_.screen.set_cursor(scr_cursor_x_, scr_cursor_y_);
  ui_.screen.set_cursor_shape(scr_cursor_shape_);
  scr_.reset();
}

void Frame::SetColors() {
  tui::Theme& t = ui_.theme;
  // The monochrome theme replaces the whole theme, so none of the colour assignments below apply.
  if (ui_.terminal.monochrome()) {
    t = tui::monochrome_theme();
    return;
  }
  t.button_off = 0x20, t.button_off_hot = 0x2E, t.button_on = 0x2F, t.button_on_hot = 0x2E;
  t.menu_border = 0x70, t.menu_title = 0x70, t.menu_icon = 0x70, t.menu_hi_hot = 0x24;
  t.menu_hi_norm = 0x20, t.menu_lo_hot = 0x74, t.menu_lo_norm = 0x70, t.menu_off = 0x78;
  t.window_border = 0x7F, t.window_body = 0x70, t.window_icons = 0x72, t.window_title = 0x74;
  t.label_off = 0x1F, t.label_off_hot = 0x1B, t.label_on = 0x1F, t.label_on_hot = 0x16;
  t.field_off = IOFLD_COL, t.field_on = IOAFLD_COL, t.field_mask = 0x4F, t.field_inactive = GRAY_COL;
  t.list_off = 0x30, t.list_off_hot = 0x4F, t.list_on = 0x4F, t.list_on_hot = 0x19;
  t.radio_off = 0x30, t.radio_off_hot = 0x3E, t.radio_on = 0x4F, t.radio_on_hot = 0x4E;
  t.prompt_line = 0x70;
}

void Frame::banner(bool single_catalogue, std::string_view version) {
  tui::Screen& s = ui_.screen;
  s.fill(1, 2, 80, 24, kDesktopChar, kDesktopColour);
  ClearTop();
  ClearBottom();
  tui::draw_box(s, 21, 3, 59, 15, tui::Border::Single, 0x4F, 0x4F);
  tui::draw_shadow(s, 21, 3, 59, 15);
  tui::draw_box(s, 29, 4, 51, 8, tui::Border::SingleHorzDoubleVert, 0x4E, 0x4E);
  s.write(34, 5, single_catalogue ? "P R O D U C T " : "K O R A V E N ", 0x4F);
  s.write(35, 7, "E D I T O R", 0x4F);
  s.write(25, 14, "Version " + std::string(version), 0x40);
  // Any other event kind is read and ignored, so the title stays up until a key or a mouse press.
  for (;;) {
    tui::Event e = ui_.read_event();
    if (e.kind == tui::EventKind::Key || e.kind == tui::EventKind::MouseDown) break;
  }
  ClearDesktop();
  TopHelp("~F1~-Help  ~ESC~-Quit");
}

void Frame::Err_beep() {
  ui_.beep(1200, 200);
  ui_.beep(600, 200);
}

void Frame::ErrorMsg(messagerec R) {
  if (mode_.error_beep) Err_beep();
  ClearTop();
  std::vector<std::string> lines{""};
  // The clamp keeps a bad count inside msg: a negative max shows no lines and one above 20 shows
  // 20. A blank line goes before and after the message, so 3 message lines make a box of 5.
  int count = std::clamp(R.max, 0, static_cast<int>(messagerec::kMaxLines));
  for (int i = 0; i < count; ++i) lines.push_back(" " + R.msg[static_cast<std::size_t>(i)] + " ");
  lines.emplace_back();
  tui::BoxLook look{tui::Border::Single, tui::WindowColors{0x4C, 0x4F, 0x43, 0x4E}};
  tui::message_box(ui_, " " + R.title + " ", lines, look);
  TopNormal();
}

void Frame::startsort() {
  // A second startsort while the window is open does nothing, so one endsort removes it.
  if (Mwin_) return;  // one Wait window at a time
  Mwin_.emplace(ui_, 15, 6, 65, 10, " Wait ", tui::Border::Double);
  Mwin_->set_colors(0x1E, 0x1F, 0x1E, 0x1E);
  Mwin_->set_shadow(false);
  Mwin_->draw();
  Mwin_->write(8, 2, "Sorting.. Please Wait...");
}

// Calling this with no Wait window open does nothing, because resetting an empty optional has no
// effect.
void Frame::endsort() { Mwin_.reset(); }

}  // namespace widgets
