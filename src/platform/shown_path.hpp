#pragma once
// How a message names a path of the data: the DOS path the settings hold,
// with the Linux path it maps to, so the sysop knows where to look.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The absolute host path `dos_path` maps to (a relative one is taken from
// the current directory); a path that ends in a separator keeps a '/'.
std::string linux_path(std::string_view dos_path);

// "C:\KORAVEN\QTX\ (/srv/dos/c/KORAVEN/QTX/)"; a path that is its own
// Linux path ("/srv/koraven/QTX/") as it stands.
std::string dos_and_linux(std::string_view dos_path);

// The DOS path of a Linux folder, found through the KORV_DRIVE_<X>
// variables ("/srv/dos/c/KORAVEN" with KORV_DRIVE_C=/srv/dos/c gives
// "C:\KORAVEN\"); nothing when no drive holds it.
std::optional<std::string> dos_folder_of(std::string_view linux_folder);

}  // namespace platform
