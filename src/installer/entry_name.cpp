/*
 * Splits an archive entry's stored name into its components. It refuses any name that could reach
 * outside the unpack folder by throwing a Failure that carries kInstalledWithProblems.
 */
#include "installer/entry_name.hpp"

#include "installer/exit_codes.hpp"
#include "platform/failure.hpp"

namespace installer {

namespace {

[[noreturn]] void refuse(const std::string& why) { throw platform::Failure(why, kInstalledWithProblems); }

}  // namespace

bool is_separator(char c) { return c == '/' || c == '\\'; }

EntryPath split_entry(std::string_view name) {
  if (name.empty()) refuse("an empty name");
  if (is_separator(name.front()) || (name.size() >= 2 && name[1] == ':')) refuse("an absolute name");
  EntryPath path;
  path.folder = is_separator(name.back());
  std::string part;
  // The loop runs one past the end, so the last component is flushed just like one ended by a
  // separator; "a//./b" yields the parts a and b.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !is_separator(name[i])) {
      part += name[i];
      continue;
    }
    if (part == "..") refuse("a name that leads out of the folder");
    if (!part.empty() && part != ".") path.parts.push_back(part);
    part.clear();
  }
  if (path.parts.empty()) refuse("an empty name");
  return path;
}

}  // namespace installer
