// links: korv_editor
// Help topics come from a text file anyone can edit: wrapping must keep
// every character but the tildes, in order, and never put a blank inside a
// line that is wider than the window.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/help_wrap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view topic(reinterpret_cast<const char*>(data), size);
  std::string kept;
  for (char c : topic)
    if (c != '~') kept += c;

  std::string joined;
  for (const std::string& line : editor::wrap_help_topic(topic)) {
    if (line.find('~') != std::string::npos) std::abort();
    if (line.size() > editor::kHelpWidth) {
      const std::string_view word = std::string_view(line).substr(0, line.size() - 1);
      if (word.find(' ') != std::string_view::npos) std::abort();
    }
    joined += line;
  }
  if (joined != kept) std::abort();
  return 0;
}
