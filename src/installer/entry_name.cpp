#include "installer/entry_name.hpp"

namespace installer {

bool is_separator(char c) { return c == '/' || c == '\\'; }

std::optional<EntryPath> split_entry(std::string_view name, std::string& why) {
  if (name.empty()) {
    why = "an empty name";
    return std::nullopt;
  }
  if (is_separator(name.front()) || (name.size() >= 2 && name[1] == ':')) {
    why = "an absolute name";
    return std::nullopt;
  }
  EntryPath path;
  path.folder = is_separator(name.back());
  std::string part;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !is_separator(name[i])) {
      part += name[i];
      continue;
    }
    if (part == "..") {
      why = "a name that leads out of the folder";
      return std::nullopt;
    }
    if (!part.empty() && part != ".") path.parts.push_back(part);
    part.clear();
  }
  if (path.parts.empty()) {
    why = "an empty name";
    return std::nullopt;
  }
  return path;
}

}  // namespace installer
