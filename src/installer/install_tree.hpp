#pragma once
// The folders of a new installation.
#include <string_view>

namespace installer {

// The sub-folders every installation has, in the order they are made.
inline constexpr std::string_view kInstallFolders[] = {"qtx", "dbfiles", "docs"};

// True when the folder `dest` (ending in its separator) is the root of a
// drive or of the file system ("C:\", "\", "/"): there is nothing to make.
bool is_root_folder(std::string_view dest);

// Makes the installation folder (one level, when missing) and its
// sub-folders that are missing. A folder that cannot be made ends the
// program with the run-time error.
void make_install_tree(std::string_view dest);

}  // namespace installer
