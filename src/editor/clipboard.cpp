#include "editor/clipboard.hpp"

namespace editor {

bool is_clipboard_screen(int screen) {
  return screen == PRODUCTSCR || screen == SHIPPERSCR || screen == PAYSCR || screen == VENDORSCR;
}

bool can_paste(const Clipboard& clip, int screen) {
  return clip.currentclip != 0 && clip.currentclip == screen;
}

}  // namespace editor
