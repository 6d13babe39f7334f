#include "installer/install_tree.hpp"

#include <string>

#include "platform/files.hpp"

namespace installer {

bool is_root_folder(std::string_view dest) {
  std::string_view dir = dest.substr(0, dest.empty() ? 0 : dest.size() - 1);
  return dir.empty() || (dir.size() == 2 && dir[1] == ':');
}

void make_install_tree(std::string_view dest) {
  const std::string root(dest);
  // Names are built on the whole installation path rather than on a current
  // folder, so a relative path names the same folders at every step.
  const std::string tempdir = root.substr(0, root.size() - 1);
  if (!is_root_folder(root)) platform::make_folder_if_missing(tempdir, platform::kSharedFolderMode);
  for (const InstallFolder& folder : kInstallFolders)
    platform::make_folder_if_missing(root + std::string(folder.name), folder.mode);
}

}  // namespace installer
