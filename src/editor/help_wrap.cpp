#include "editor/help_wrap.hpp"

namespace editor {

std::vector<std::string> wrap_help_topic(std::string_view topic) {
  std::vector<std::string> lines;
  std::string word, line;
  for (std::size_t i = 0; i < topic.size(); ++i) {
    const char c = topic[i];
    const bool tilde = c == '~';
    const bool ended = i + 1 == topic.size();
    if (!tilde) word += c;
    if (!ended && c != ' ' && !tilde) continue;

    if (word.size() + line.size() > kHelpWidth) {
      // The line so far goes out even when it is empty: a word longer than
      // the window then stands on a line of its own.
      lines.push_back(line);
      line = std::move(word);
      word.clear();
      if (tilde && !line.empty()) {
        lines.push_back(line);
        line.clear();
      }
    } else {
      line += word;
      word.clear();
      if (tilde) {
        lines.push_back(line);
        line.clear();
      }
    }
    if (ended) lines.push_back(line + word);
  }
  return lines;
}

}  // namespace editor
