#include "platform/file_lock.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/dos_path.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"

namespace platform {

namespace {

// The whole file, exclusively.
bool lock_whole(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

pid_t read_holder(int fd) {
  char text[32] = {};
  ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  long pid = std::strtol(text, nullptr, 10);
  return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

void write_holder(int fd) {
  std::string text = std::to_string(::getpid()) + "\n";
  // The ID only helps the message of the one refused: a failure here does
  // not weaken the lock.
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

std::optional<FileLock> FileLock::try_acquire(std::string_view dos_name, pid_t* holder) {
  // Never through a link: the process ID written into the file would
  // empty whatever a planted one points at.
  UniqueFd fd = open_regular_no_link(host_path(dos_name), O_RDWR | O_CREAT, std::string(dos_name), 0644);
  if (lock_whole(fd.get())) {
    write_holder(fd.get());
    return FileLock(std::move(fd));
  }
  const int err = errno;
  if (err != EAGAIN && err != EACCES) throw_os_error(err, std::string(dos_name));
  if (holder) *holder = read_holder(fd.get());
  return std::nullopt;
}

std::optional<FileLock> FileLock::acquire_within(std::string_view dos_name,
                                                 std::chrono::milliseconds timeout, pid_t* holder) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (auto lock = try_acquire(dos_name, holder)) return lock;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace platform
