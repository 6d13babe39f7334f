#pragma once
// The screen frame with the editor's mode: in full mode the top line shows
// the active vendor, in single-catalogue mode it never does.
//
//   editor_frame(st, ui).ClearDesktop();
//   error_box(st, ui, "Error", {"Can't find the help file!"});
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_state.hpp"
#include "tui/ui.hpp"
#include "widgets/screen_frame.hpp"

namespace editor {

// The top line of the editor's record forms.
inline constexpr std::string_view kRecordFormTopLine = "~F1~ Help  ~F4~ Copy  ~F5~ Paste";

// The search keys every list names on its bottom line, after its own hints;
// the product list also names the search in its extended descriptions.
inline constexpr std::string_view kFindHint = "   ~Ctrl+F~ Find";
inline constexpr std::string_view kFindMoreHint = "  ~Ctrl+E~ Find in texts";

widgets::FrameMode frame_mode(const EditorState& st);

inline widgets::Frame editor_frame(const EditorState& st, tui::Ui& ui) {
  return widgets::Frame(ui, frame_mode(st));
}

// The red error box (ErrorMsg) with the given title and lines.
void error_box(const EditorState& st, tui::Ui& ui, std::string_view title,
               const std::vector<std::string>& lines);

}  // namespace editor
