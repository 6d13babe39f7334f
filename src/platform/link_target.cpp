/*
 * Finds the file a chain of symbolic links finally names, splits off a path's folder, and refuses
 * a link where none may be followed. Each hop is read with lstat and readlink, and a relative
 * target is joined to the folder of the link that holds it.
 */
#include "platform/link_target.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime_error.hpp"

namespace platform {

std::string follow_links(std::string host) {
  // At most 40 hops are taken: on a loop or a longer chain, the path reached after the last hop is
  // returned, with no error.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
    ssize_t n = ::readlink(host.c_str(), target.data(), target.size());
    if (n < 0) return host;
    target.resize(static_cast<std::size_t>(n));
    if (!target.empty() && target[0] != '/') {
      std::size_t slash = host.rfind('/');
      if (slash != std::string::npos) target = host.substr(0, slash + 1) + target;
    }
    host = target;
  }
  return host;
}

std::string parent_dir(const std::string& host) {
  std::size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

void throw_link_refused(const std::string& name) {
  throw RuntimeError(EINVAL, name, "A symbolic link, not followed");
}

bool is_link(const std::string& host) {
  struct stat st {};
  return ::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void refuse_link(const std::string& host, const std::string& name) {
  if (is_link(host)) throw_link_refused(name);
}

}  // namespace platform
