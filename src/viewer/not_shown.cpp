#include "viewer/not_shown.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_path.hpp"
#include "platform/unique_fd.hpp"
#include "viewer/printfile.hpp"

namespace viewer {

std::string not_shown_reason(std::string_view path) {
  const std::string name(path);
  if (path == kStandardInput) return "standard input: cannot be read";
  // Never waits: a FIFO nobody writes to would hold a blocking open forever.
  const platform::UniqueFd fd(::open(platform::host_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) return name + ": " + std::strerror(errno);
  struct stat st {};
  const bool known = ::fstat(fd.get(), &st) == 0;
  if (known && S_ISFIFO(st.st_mode)) return name + ": no one writes to it";
  if (known && S_ISDIR(st.st_mode)) return name + ": is a directory";
  // It opens now, so the viewer was kept out by another program's lock.
  return name + ": not shown (in use by another program)";
}

}  // namespace viewer
