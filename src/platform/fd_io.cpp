#include "platform/fd_io.hpp"

#include <unistd.h>

#include <cerrno>

#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"

namespace platform {

namespace {

// Repeats `step` (one read or write of the bytes from `done` on) until
// `size` bytes have moved; an interrupted call is retried, and a call that
// moves nothing (the end of the file) ends early.
template <typename Step>
std::size_t move_all(std::size_t size, const std::string& name, Step step) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = step(done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw_os_error(errno, name);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// A write that stops short without an error code still lost bytes.
void check_written(std::size_t written, std::size_t size, const std::string& name) {
  if (written < size) throw_os_error(EIO, name);
}

}  // namespace

std::size_t pread_full(int fd, char* data, std::size_t size, off_t offset, const std::string& name) {
  return move_all(size, name, [&](std::size_t done) {
    return ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
  });
}

void pwrite_full(int fd, const char* data, std::size_t size, off_t offset, const std::string& name) {
  if (io_faults::next_write_fails()) throw_os_error(errno, name);
  check_written(move_all(size, name, [&](std::size_t done) {
                  return ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
                }),
                size, name);
}

std::size_t read_full(int fd, char* data, std::size_t size, const std::string& name) {
  return move_all(size, name, [&](std::size_t done) { return ::read(fd, data + done, size - done); });
}

void write_full(int fd, const char* data, std::size_t size, const std::string& name) {
  if (io_faults::next_write_fails()) throw_os_error(errno, name);
  check_written(move_all(size, name, [&](std::size_t done) { return ::write(fd, data + done, size - done); }),
                size, name);
}

}  // namespace platform
