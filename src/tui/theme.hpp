#pragma once
// The colours of the toolkit: one table of roles mapped to PC attribute
// bytes (low four bits foreground, high four bits background). A program
// installs its scheme once at start-up; every widget reads it from here.
#include <cstdint>

namespace tui {

using Attr = std::uint8_t;

// Attr(F, B) = F + 16 * B.
constexpr Attr attr(int fore, int back) { return static_cast<Attr>(fore + 16 * back); }

struct Theme {
  // Buttons.
  Attr button_off = 0x20, button_off_hot = 0x2E, button_on = 0x2F, button_on_hot = 0x2E;
  // Menu bar and submenus.
  Attr menu_border = 0x70, menu_title = 0x70, menu_icon = 0x70, menu_hi_hot = 0x24,
       menu_hi_norm = 0x20, menu_lo_hot = 0x74, menu_lo_norm = 0x70, menu_off = 0x78;
  // A window's look unless its owner sets another.
  Attr window_border = 0x7F, window_body = 0x70, window_icons = 0x72, window_title = 0x74;
  // Field labels.
  Attr label_off = 0x1F, label_off_hot = 0x1B, label_on = 0x1F, label_on_hot = 0x16;
  // Fields.
  Attr field_off = 0x30, field_on = 0x4F, field_mask = 0x4F, field_inactive = 0x19;
  // List fields.
  Attr list_off = 0x30, list_off_hot = 0x4F, list_on = 0x4F, list_on_hot = 0x19;
  // Radio groups.
  Attr radio_off = 0x30, radio_off_hot = 0x3E, radio_on = 0x4F, radio_on_hot = 0x4E;
  // The line where a focused field's prompt is shown (row 25), and a
  // tilde-marked key or a notice on it.
  Attr prompt_line = 0x70, prompt_hot = 0x74;
};

// For terminals without colours. The bytes are read as a monochrome
// display reads them: a light background is reverse video, a bright
// foreground bold, blue on black underlined, dark grey dim. So the focused
// field (bold, underlined) stands out from the other fields (reverse),
// buttons are underlined (the focused one reverse and bold), and a chosen
// menu or list line is plain among reverse ones.
constexpr Theme monochrome_theme() {
  Theme t;
  t.button_off = 0x01, t.button_off_hot = 0x09, t.button_on = 0x7F, t.button_on_hot = 0x70;
  t.menu_border = 0x70, t.menu_title = 0x70, t.menu_icon = 0x70, t.menu_hi_hot = 0x0F;
  t.menu_hi_norm = 0x07, t.menu_lo_hot = 0x7F, t.menu_lo_norm = 0x70, t.menu_off = 0x78;
  t.window_border = 0x70, t.window_body = 0x70, t.window_icons = 0x70, t.window_title = 0x7F;
  t.label_off = 0x07, t.label_off_hot = 0x0F, t.label_on = 0x0F, t.label_on_hot = 0x09;
  t.field_off = 0x70, t.field_on = 0x09, t.field_mask = 0x09, t.field_inactive = 0x08;
  t.list_off = 0x70, t.list_off_hot = 0x7F, t.list_on = 0x09, t.list_on_hot = 0x01;
  t.radio_off = 0x70, t.radio_off_hot = 0x7F, t.radio_on = 0x09, t.radio_on_hot = 0x01;
  t.prompt_line = 0x70, t.prompt_hot = 0x7F;
  return t;
}

}  // namespace tui
