#include "editor/shell_frame.hpp"

namespace editor {

controls::FrameMode frame_mode(const EditorState& st) {
  return st.fullversion ? controls::FrameMode::editor_full(st.activevendor)
                        : controls::FrameMode::editor_single();
}

void error_box(const EditorState& st, tui::Ui& ui, std::string_view title,
               const std::vector<std::string>& lines) {
  editor_frame(st, ui).ErrorMsg(controls::messagerec::of(title, lines));
}

}  // namespace editor
