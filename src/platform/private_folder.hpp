#pragma once
// Folders that hold callers' bank details (the QTX folder with daily.txt,
// the DBF folder with the tables) are the owner's alone.
#include <string_view>

namespace platform {

inline constexpr unsigned kPrivateFolderMode = 0700;
inline constexpr unsigned kSharedFolderMode = 0755;

// Makes the folder `dos_name` with `mode` (less the umask) when it is
// missing; an existing folder keeps its mode. Ends with the run-time error
// when it cannot be made.
void make_folder_if_missing(std::string_view dos_name, unsigned mode);

}  // namespace platform
