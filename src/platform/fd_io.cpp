#include "platform/fd_io.hpp"

#include <unistd.h>

#include <cerrno>

#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"

namespace platform {

std::size_t pread_full(int fd, char* data, std::size_t size, off_t offset, const std::string& name) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_os_error(errno, name);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void pwrite_full(int fd, const char* data, std::size_t size, off_t offset, const std::string& name) {
  if (io_faults::next_write_fails()) throw_os_error(errno, name);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_os_error(errno, name);
    }
    done += static_cast<std::size_t>(n);
  }
}

std::size_t read_full(int fd, char* data, std::size_t size, const std::string& name) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::read(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_os_error(errno, name);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void write_full(int fd, const char* data, std::size_t size, const std::string& name) {
  if (io_faults::next_write_fails()) throw_os_error(errno, name);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_os_error(errno, name);
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace platform
