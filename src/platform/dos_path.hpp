#pragma once
// Paths stay DOS-style strings inside the programs; this is the one place
// that turns them into host paths.
//
//  - backslash and slash both separate components;
//  - "X:" maps to the directory in $KORV_DRIVE_X; a root-relative path
//    ("\korvprod\") is on the current drive, C:; a drive without a mapping
//    starts at the host root;
//  - a component that does not exist under its exact name is looked up
//    without regard to letter case (files copied from DOS are often upper
//    case); a name that exists in no case is used as given, so new files and
//    directories are created under the name the program chose.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string host_path(std::string_view dos_path);

// The drive a DOS path is on: its letter (upper case), C for a
// root-relative path, nothing for a relative or host-style path.
std::optional<char> drive_letter(std::string_view dos_path);
// The environment variable that maps a drive ("KORV_DRIVE_C").
std::string drive_variable(char letter);

// A path whose last character is not a separator gets one: a backslash, or a
// slash for a host-style path (one that holds '/' and no backslash). An empty
// path becomes a single backslash.
std::string fixpath(std::string_view path);

// The separator a path uses for the names built under it ('/' for host-style
// paths, else '\').
char separator_of(std::string_view path);

// The file name without directory and extension ("C:\BIN\KORV_ED.EXE" ->
// "KORV_ED", "/usr/bin/tova_ed" -> "tova_ed").
std::string base_name_without_extension(std::string_view path);

}  // namespace platform
