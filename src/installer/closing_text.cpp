/*
 * Builds the closing text of an installation: the DOS lines that set KORAVEN, and lines for
 * ~/.profile that export KORAVEN as an absolute Linux folder and, for a destination on a DOS
 * drive, the KORV_DRIVE_ mapping of that drive. A folder is resolved with realpath when it exists,
 * otherwise made absolute against the current folder, and each exported value is shell-quoted.
 */
#include "installer/closing_text.hpp"

#include <climits>
#include <cstdlib>

#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/text.hpp"

namespace installer {

namespace {

// The host folder behind a drive letter, made absolute: a relative mapping
// means nothing in another shell's folder.
std::string drive_mapping(char letter) {
  const std::string var = std::string("KORV_DRIVE_") + letter;
  const char* mapped = std::getenv(var.c_str());
  // An unset or empty variable maps the drive to the Linux root, so dir is never empty when
  // front() reads it below.
  std::string dir = (mapped == nullptr || *mapped == '\0') ? "/" : mapped;
  char resolved[PATH_MAX];
  if (::realpath(dir.c_str(), resolved) != nullptr) return resolved;
  // A folder that does not exist yet still comes back absolute: "data" run from /home/s becomes
  // /home/s/data.
  if (dir.front() != '/') dir = platform::current_dir() + "/" + dir;
  return dir;
}

}  // namespace

std::vector<std::string> closing_lines(std::string_view dest) {
  return {
      "",
      "          * * * Installation Complete * * *",
      "For this installation to function it is necessary to",
      "add the following line to your AUTOEXEC.BAT file.",
      "",
      "SET KORAVEN=" + std::string(dest),
      "",
      "Then either reboot, or from the DOS prompt type the same",
      "SET command to set the KORAVEN environment variable.",
      "",
      "If you do not already have GSZ.EXE in your path then you",
      "must unzip GSZ.ZIP and put GSZ.EXE in your path.",
  };
}

std::string shell_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // Each quote ends the quoted run, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

std::string linux_folder(std::string_view dos_folder) {
  std::string host = platform::host_path(dos_folder);
  char resolved[PATH_MAX];
  if (::realpath(host.c_str(), resolved) != nullptr) host = resolved;
  else if (host.empty() || host.front() != '/') host = platform::current_dir() + "/" + host;
  // The else branch above never leaves host empty, so back() always has a character to read.
  if (host.back() != '/') host += '/';
  return host;
}

std::vector<std::string> shell_lines(std::string_view dest) {
  std::vector<std::string> lines = {"", "On Linux, put these lines into your ~/.profile:", ""};
  lines.push_back("export KORAVEN=" + shell_quote(linux_folder(dest)));
  // The control files name their folders as DOS paths on the installation's
  // drive: the other programs reach them through the same mapping.
  const bool drive = dest.size() >= 2 && dest[1] == ':';
  // A path starting with a backslash has no drive letter and is taken as drive C: "D:\KORAVEN\"
  // exports KORV_DRIVE_D, "\KORAVEN\" exports KORV_DRIVE_C, and a relative path exports no
  // mapping.
  const bool drive_rooted = !dest.empty() && dest.front() == '\\';
  if (drive || drive_rooted) {
    const char letter = drive ? platform::upcase(dest.front()) : 'C';
    lines.push_back(std::string("export KORV_DRIVE_") + letter + "=" + shell_quote(drive_mapping(letter)));
  }
  return lines;
}

}  // namespace installer
