#pragma once
// The last step of an installation: every file of the distribution folder
// goes into the installation folder, as "copy <source>*.* <folder>" does.
#include <string_view>

#include "installer/unpack.hpp"

namespace installer {

// Copies every regular file directly in `source` (not its sub-folders) into
// `dest`; both DOS paths ending in a separator. A file that cannot be copied
// is a line in `problems`, and the others are copied all the same.
void copy_folder_files(std::string_view source, std::string_view dest, Problems& problems);

}  // namespace installer
