/*
 * Turns DOS paths into absolute host paths for messages, and maps a host folder back to a DOS path
 * by trying each drive letter's variable. Both the folder and each drive root go through realpath
 * before they are compared, so a symbolic link on either side still matches.
 */
#include "platform/shown_path.hpp"

#include <climits>
#include <cstdlib>

#include "platform/dos_path.hpp"
#include "platform/files.hpp"

namespace platform {

std::string linux_path(std::string_view dos_path) {
  std::string host = host_path(dos_path);
  // host_path may give a relative path or nothing; either is joined to the current directory, so
  // an empty path names the directory itself.
  if (host.empty() || host.front() != '/') host = current_dir() + (host.empty() ? "" : "/" + host);
  const bool folder = !dos_path.empty() && (dos_path.back() == '\\' || dos_path.back() == '/');
  if (folder && host.back() != '/') host += '/';
  return host;
}

std::string dos_and_linux(std::string_view dos_path) {
  const std::string host = linux_path(dos_path);
  if (host == dos_path) return std::string(dos_path);
  return std::string(dos_path) + " (" + host + ")";
}

std::optional<std::string> dos_folder_of(std::string_view linux_folder) {
  auto resolved = [](const std::string& path) {
    char buf[PATH_MAX];
    // A path realpath cannot resolve, such as one that does not exist, is compared as written.
    return ::realpath(path.c_str(), buf) != nullptr ? std::string(buf) : path;
  };
  const std::string folder = resolved(linux_path(linux_folder));
  std::optional<std::string> best;
  std::size_t best_length = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char* mapped = std::getenv(drive_variable(letter).c_str());
    if (mapped == nullptr || *mapped == '\0') continue;
    std::string root = resolved(mapped);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // The next character must be '/', so root /srv/dos/c does not claim /srv/dos/cd; the root "/"
    // holds every folder.
    const bool inside = folder == root || (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 &&
                                           (root == "/" || folder[root.size()] == '/'));
    // The deepest drive folder wins: drives may nest.
    if (!inside || (best && root.size() <= best_length)) continue;
    std::string dos = std::string(1, letter) + ":\\";
    // Each run of slashes becomes one backslash: /srv/dos/c/KORAVEN//QTX under root /srv/dos/c
    // gives C:\KORAVEN\QTX\.
    for (char c : folder.substr(root == "/" ? 1 : root.size())) {
      if (c == '/') {
        if (dos.back() != '\\') dos += '\\';
      } else {
        dos += c;
      }
    }
    if (dos.back() != '\\') dos += '\\';
    best = dos;
    best_length = root.size();
  }
  return best;
}

}  // namespace platform
