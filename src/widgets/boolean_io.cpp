/*
 * Draws a yes/no field that takes the focus but handles no keys. The constructor cuts both texts
 * to kMaxText and sets the boundary to the longer one's width. Display pads the current text to
 * that width, and Select highlights the field and its label.
 */
#include "widgets/boolean_io.hpp"

#include <algorithm>

#include "platform/text.hpp"

namespace widgets {

BooleanIOOBJ::BooleanIOOBJ(int x, int y, std::string_view yes, std::string_view no)
    : on_string_(platform::cut(yes, kMaxText)), off_string_(platform::cut(no, kMaxText)) {
  int len = static_cast<int>(std::max({on_string_.size(), off_string_.size(), std::size_t{1}}));
  vBoundary = tui::Boundary{x, y, x + len - 1, y};
}

void BooleanIOOBJ::Display(tui::Ui& ui, tui::tStatus status) {
  std::string shown = vInput ? on_string_ : off_string_;
  // Padding with spaces overwrites the tail of a longer text shown before.
  shown.resize(static_cast<std::size_t>(vBoundary.X2 - vBoundary.X1 + 1), ' ');
  ui.screen.write(vBoundary.X1, vBoundary.Y1, shown, field_colour(ui, status));
}

tui::tAction BooleanIOOBJ::Select(tui::Ui& ui, int, int, int) {
  Display(ui, tui::tStatus::HiStatus);
  WriteLabel(ui, tui::tStatus::HiStatus);
  show_message(ui);
  ui.screen.set_cursor(vBoundary.X1, vBoundary.Y1);
  ui.screen.set_cursor_shape(tui::CursorShape::Underline);
  return tui::tAction::None;
}

}  // namespace widgets
