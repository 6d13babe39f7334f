#include "viewer/not_shown.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_path.hpp"

namespace viewer {

std::string not_shown_reason(std::string_view path) {
  const std::string name(path);
  const int fd = ::open(platform::host_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return name + ": " + std::strerror(errno);
  ::close(fd);
  // It opens now, so the viewer was kept out by another program's lock, or
  // the file was too large to hold.
  return name + ": not shown (in use by another program, or too large)";
}

}  // namespace viewer
