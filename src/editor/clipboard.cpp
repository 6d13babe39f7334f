/*
 * A paste is allowed only when something was copied into this very slot.
 */
#include "editor/clipboard.hpp"

namespace editor {

bool can_paste(const Clipboard& clip, const void* slot) { return clip.copied != nullptr && clip.copied == slot; }

}  // namespace editor
