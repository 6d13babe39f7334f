#include "platform/open_elsewhere.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool all_digits(const char* s) {
  if (*s == '\0') return false;
  for (; *s != '\0'; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

// A process other than this one with a descriptor of the file (dev, ino).
pid_t holder_in_proc(dev_t dev, ino_t ino) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return 0;
  const pid_t self = ::getpid();
  pid_t found = 0;
  while (found == 0) {
    const dirent* p = ::readdir(proc);
    if (p == nullptr) break;
    if (!all_digits(p->d_name)) continue;
    const auto pid = static_cast<pid_t>(std::atol(p->d_name));
    if (pid == self) continue;
    const std::string fds = std::string("/proc/") + p->d_name + "/fd";
    DIR* dir = ::opendir(fds.c_str());
    if (dir == nullptr) continue;  // gone, or another account's
    while (const dirent* f = ::readdir(dir)) {
      if (!all_digits(f->d_name)) continue;
      struct stat st {};
      if (::stat((fds + "/" + f->d_name).c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino) {
        found = pid;
        break;
      }
    }
    ::closedir(dir);
  }
  ::closedir(proc);
  return found;
}

}  // namespace

OpenElsewhere open_elsewhere(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  if (::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return {};
  }
  const int err = errno;
  const pid_t pid = holder_in_proc(st.st_dev, st.st_ino);
  // The lease was refused because of another opener: it is open even when
  // /proc does not show who holds it.
  if (err == EAGAIN || err == EBUSY) return {true, pid};
  return {pid != 0, pid};
}

}  // namespace platform
