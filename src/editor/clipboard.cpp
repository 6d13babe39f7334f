#include "editor/clipboard.hpp"

namespace editor {

bool can_paste(const Clipboard& clip, int screen) {
  return clip.currentclip != 0 && clip.currentclip == screen;
}

}  // namespace editor
