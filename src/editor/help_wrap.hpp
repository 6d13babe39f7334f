#pragma once
// How a help topic (one line of korv_ed.hlp, however long) becomes the lines
// of the help window.
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// The widest a display line grows before the next word goes to a new line.
inline constexpr std::size_t kHelpWidth = 59;

// Words are separated by blanks and each keeps the blank that ends it; a
// word that would take a line past 59 characters starts the next line, and a
// longer word stands alone on its line, unbroken. A "~" ends the display
// line (it is not shown), so "~~" leaves an empty line between paragraphs.
// An empty topic gives no display lines.
std::vector<std::string> wrap_help_topic(std::string_view topic);

}  // namespace editor
