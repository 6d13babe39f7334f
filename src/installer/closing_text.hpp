#pragma once
// What the sysop reads when the installation is done: how to set KORAVEN,
// for DOS as the programs always said it, and for a POSIX shell.
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// The closing lines; "SET KORAVEN=" is followed by `dest` as it stands.
std::vector<std::string> closing_lines(std::string_view dest);

// The same setting for ~/.profile: KORAVEN, quoted so that a shell keeps the
// backslashes, and the drive mapping that makes its drive letter reach the
// installation. A relative folder is given as the absolute Linux path
// instead, so the line works from anywhere.
std::vector<std::string> shell_lines(std::string_view dest);

// `text` in single quotes for a POSIX shell.
std::string shell_quote(std::string_view text);

}  // namespace installer
