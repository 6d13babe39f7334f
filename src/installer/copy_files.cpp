/*
 * Copies the regular files at the top level of a distribution folder into the installation folder:
 * names are listed through the host path and sorted, then each file is copied through its DOS
 * path. Failures become lines in problems instead of exceptions, so one bad file does not stop the
 * others.
 */
#include "installer/copy_files.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
#include "platform/unique_dir.hpp"

namespace installer {

namespace {

// Installing from the installation folder itself: its files are in place.
bool same_file(const std::string& a_host, const std::string& b_host) {
  struct stat a {}, b {};
  return ::stat(a_host.c_str(), &a) == 0 && ::stat(b_host.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

}  // namespace

void copy_folder_files(std::string_view source, std::string_view dest, Problems& problems) {
  const std::string from(source), to(dest);
  const std::string host = platform::host_path(from);
  const platform::UniqueDir dir = platform::open_dir(host);
  if (!dir.valid()) {
    problems.push_back(from + ": cannot list the files: " + std::strerror(errno));
    return;
  }
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir.get())) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // stat follows links, so a link to a regular file is copied while a sub-folder, or a link to
    // one, is skipped.
    if (::stat((host + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  // Sorting fixes the copy order and the order of the problem lines, whatever order readdir
  // returns the entries in.
  std::sort(names.begin(), names.end());

  for (const std::string& name : names) {
    // In a DOS path a backslash separates folders: such a name would land
    // somewhere else than beside its fellows.
    if (name.find('\\') != std::string::npos) {
      problems.push_back(from + name + ": not copied, a backslash in a file name");
      continue;
    }
    // Same device and inode means installing from the installation folder itself, where the file
    // is already in place, so copying it onto itself is skipped.
    if (same_file(host + "/" + name, platform::host_path(to + name))) continue;
    try {
      platform::copy_file(from + name, to + name);
    } catch (const platform::RuntimeError& e) {
      // The error's exit code is read as an errno value to word the message.
      problems.push_back(from + name + ": not copied to " + to + ": " + std::strerror(e.exit_code()));
    }
  }
}

}  // namespace installer
