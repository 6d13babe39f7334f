/*
 * Derives the frame mode from the editor's state, and shows error boxes through a frame of that
 * mode.
 */
#include "editor/shell_frame.hpp"

namespace editor {

widgets::FrameMode frame_mode(const EditorState& st) {
  // Only full mode passes activevendor, so the top line can show it.
  return st.fullversion ? widgets::FrameMode::editor_full(st.activevendor)
                        : widgets::FrameMode::editor_single();
}

void error_box(const EditorState& st, tui::Ui& ui, std::string_view title,
               const std::vector<std::string>& lines) {
  editor_frame(st, ui).ErrorMsg(widgets::messagerec::of(title, lines));
}

}  // namespace editor
