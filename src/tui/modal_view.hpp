#pragma once
// The modal loop of the list views (pick list, browse window): the window is
// drawn, the view redrawn before every event, and an event that a held
// scroll arrow read ahead is handled next as if it had just been read.
#include <optional>
#include <utility>

#include "tui/terminal.hpp"
#include "tui/ui.hpp"
#include "tui/window.hpp"

namespace tui {

// `draw()` paints the view; `handle(event, pending)` acts on one event and
// gives an ending once the view should close (it may leave an event it read
// ahead in `pending`). Returns the ending and the event that brought it,
// after the window has put back what it covered.
template <class End, class Draw, class Handle>
std::pair<End, Event> run_modal_view(Ui& ui, Window& window, Draw draw, Handle handle) {
  // The window keeps the cursor as it found it; hide it only after.
  window.draw();
  ui.screen.set_cursor_shape(CursorShape::Hidden);
  std::optional<Event> pending;
  for (;;) {
    draw();
    Event e = pending ? *pending : ui.read_event();
    pending.reset();
    if (std::optional<End> end = handle(e, pending)) {
      window.remove();
      return {*end, e};
    }
  }
}

}  // namespace tui
