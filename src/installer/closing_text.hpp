#pragma once
// What the sysop reads when the installation is done: how to set KORAVEN,
// for DOS as the programs always said it, and for a POSIX shell.
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// The closing lines; "SET KORAVEN=" is followed by `dest` as it stands.
std::vector<std::string> closing_lines(std::string_view dest);

// The same setting for ~/.profile: KORAVEN as the installation's absolute
// Linux path, quoted for the shell, and, for a folder on a DOS drive, the
// drive mapping in effect, which the control files' DOS paths need.
std::vector<std::string> shell_lines(std::string_view dest);

// The absolute Linux folder behind a DOS folder, ending in '/'.
std::string linux_folder(std::string_view dos_folder);

// `text` in single quotes for a POSIX shell.
std::string shell_quote(std::string_view text);

}  // namespace installer
