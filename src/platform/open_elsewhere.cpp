#include "platform/open_elsewhere.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/unique_dir.hpp"

namespace platform {

namespace {

bool all_digits(const char* s) {
  if (*s == '\0') return false;
  for (; *s != '\0'; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

// The descriptor /proc/<pid>/fd/<fd> was opened for writing (its fdinfo's
// "flags:" line, in octal).
bool opened_for_writing(const std::string& proc_pid, const char* fd) {
  std::ifstream info(proc_pid + "/fdinfo/" + fd);
  std::string key;
  while (info >> key) {
    if (key != "flags:") continue;
    std::string octal;
    info >> octal;
    const long flags = std::strtol(octal.c_str(), nullptr, 8);
    return (flags & O_ACCMODE) != O_RDONLY;
  }
  return false;
}

// A process other than this one that this account may look at, with the
// file (dev, ino) open for writing; 0 when none is seen.
pid_t writer_in_proc(dev_t dev, ino_t ino) {
  const UniqueDir proc = open_dir("/proc");
  if (!proc.valid()) return 0;
  const pid_t self = ::getpid();
  pid_t found = 0;
  while (found == 0) {
    const dirent* p = ::readdir(proc.get());
    if (p == nullptr) break;
    if (!all_digits(p->d_name)) continue;
    const auto pid = static_cast<pid_t>(std::atol(p->d_name));
    if (pid == self) continue;
    const std::string proc_pid = std::string("/proc/") + p->d_name;
    const std::string fds = proc_pid + "/fd";
    const UniqueDir dir = open_dir(fds);
    if (!dir.valid()) continue;  // gone, or another account's
    while (const dirent* f = ::readdir(dir.get())) {
      if (!all_digits(f->d_name)) continue;
      struct stat st {};
      if (::stat((fds + "/" + f->d_name).c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino &&
          opened_for_writing(proc_pid, f->d_name)) {
        found = pid;
        break;
      }
    }
  }
  return found;
}

}  // namespace

OpenElsewhere open_elsewhere(int fd) {
  using Answer = OpenElsewhere::Answer;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {Answer::Unproved, 0, errno};
  if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return {Answer::NoWriter, 0, 0};
  }
  const int err = errno;
  // Refused because the file is open for writing somewhere.
  if (err == EAGAIN || err == EBUSY) return {Answer::Writer, writer_in_proc(st.st_dev, st.st_ino), 0};
  return {Answer::Unproved, 0, err};
}

}  // namespace platform
