#pragma once
// The folders of a new installation.
#include <string_view>

#include "platform/files.hpp"

namespace installer {

struct InstallFolder {
  std::string_view name;
  unsigned mode;  // for a folder the installer makes; an existing one keeps its own
};

// The sub-folders every installation has, in the order they are made. The
// QTX and DBF folders hold callers' bank details.
inline constexpr InstallFolder kInstallFolders[] = {
    {"qtx", platform::kPrivateFolderMode},
    {"dbfiles", platform::kPrivateFolderMode},
    {"docs", platform::kSharedFolderMode},
};

// True when the folder `dest` (ending in its separator) is the root of a
// drive or of the file system ("C:\", "\", "/"): there is nothing to make.
bool is_root_folder(std::string_view dest);

// Makes the installation folder (one level, when missing) and its
// sub-folders that are missing. A folder that cannot be made ends the
// program with the run-time error.
void make_install_tree(std::string_view dest);

}  // namespace installer
