/*
 * Turns DOS-style paths into host paths. host_path takes a base from the drive prefix and splits
 * the rest on either separator. It then walks the components, replacing each missing one with its
 * case-insensitive match, until one has no match at all. The other functions work on the path text
 * alone, without touching the file system.
 */
#include "platform/dos_path.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/dir_entries.hpp"
#include "platform/text.hpp"
#include "platform/unique_dir.hpp"

namespace platform {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// lstat, so a symbolic link whose target is gone still counts as present under its exact name.
bool exists(const std::string& host) {
  struct stat st {};
  return ::lstat(host.c_str(), &st) == 0;
}

std::string find_nocase(const std::string& dir, const std::string& name) {
  const UniqueDir d = open_dir(dir);
  if (!d.valid()) return {};
  return match_nocase(d.get(), name);
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The host directory a drive letter stands for ("" when unmapped: host root).
std::string drive_root(char letter) {
  const char* mapped = std::getenv(drive_variable(letter).c_str());
  if (mapped == nullptr || *mapped == '\0') return "/";
  return mapped;
}

}  // namespace

std::string drive_variable(char letter) { return std::string("KORV_DRIVE_") + upcase(letter); }

std::optional<char> drive_letter(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
    return upcase(path[0]);
  if (!path.empty() && path[0] == '\\') return 'C';
  return std::nullopt;
}

std::string host_path(std::string_view dos_path) {
  std::string path(dos_path);
  std::string base;  // host directory the components hang from ("" = current)
  std::size_t pos = 0;

  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    base = drive_root(path[0]);
    // pos = 2 skips "X:". A root-relative path keeps its leading backslash here; the split below
    // drops it as an empty component.
    pos = 2;
  } else if (!path.empty() && path[0] == '\\') {
    base = drive_root('C');
  } else if (!path.empty() && path[0] == '/') {
    base = "/";
  }

  std::vector<std::string> parts;
  std::string part;
  // The loop runs one past the end so that the last component is flushed. Runs of separators give
  // empty parts, which are dropped: "A\\B/" splits into A and B.
  for (; pos <= path.size(); ++pos) {
    if (pos == path.size() || is_separator(path[pos])) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += path[pos];
    }
  }

  std::string result = base;
  bool resolving = true;  // once a component is missing, the rest are new names
  for (const std::string& p : parts) {
    std::string candidate = join(result, p);
    // "." and ".." are joined as given. Once a component has no match, resolving stays false and
    // the rest are joined as given without lookups, since nothing can exist below a missing
    // directory.
    if (resolving && p != "." && p != ".." && !exists(candidate)) {
      std::string match = find_nocase(result, p);
      if (match.empty()) {
        resolving = false;
      } else {
        candidate = join(result, match);
      }
    }
    result = candidate;
  }
  // A relative path with no components, such as "" or "\\" read without a drive, ends with an
  // empty result and becomes ".".
  return result.empty() ? std::string(".") : result;
}

std::string fixpath(std::string_view path) {
  if (path.empty()) return "\\";
  std::string out(path);
  char sep = separator_of(path);
  if (out.back() != sep) out += sep;
  return out;
}

char separator_of(std::string_view path) {
  bool has_slash = path.find('/') != std::string_view::npos;
  bool has_backslash = path.find('\\') != std::string_view::npos;
  return (has_slash && !has_backslash) ? '/' : '\\';
}

std::string base_name_without_extension(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (is_separator(path[i]) || path[i] == ':') start = i + 1;
  std::string_view name = path.substr(start);
  std::size_t dot = name.rfind('.');
  // dot > 0 keeps a leading dot: ".profile" stays whole, while "KORV_ED.EXE" becomes "KORV_ED".
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace platform
