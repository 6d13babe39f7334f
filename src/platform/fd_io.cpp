#include "platform/fd_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/io_faults.hpp"
#include "platform/open_regular.hpp"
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

std::string pread_string(int fd, off_t offset, std::size_t size, const std::string& name) {
  std::string bytes(size, '\0');
  bytes.resize(pread_full(fd, bytes.data(), size, offset, name));
  return bytes;
}

namespace {

// Asks the fault seam about a write of `size` bytes. A crash due here tears
// the write: the first half of the bytes reach the file, then the process
// ends, as a kill in the middle of a large write can leave it.
template <typename Write>
void write_step(std::size_t size, const std::string& name, Write write) {
  switch (io_faults::next(io_faults::Op::Write)) {
    case io_faults::Verdict::Proceed: return;
    case io_faults::Verdict::Fail: throw_os_error(errno, name);
    case io_faults::Verdict::Crash:
      write(size / 2);
      io_faults::crash_now();
  }
}

// The other steps: fail or end the process before the step is taken.
void step(io_faults::Op op, const std::string& name) {
  switch (io_faults::next(op)) {
    case io_faults::Verdict::Proceed: return;
    case io_faults::Verdict::Fail: throw_os_error(errno, name);
    case io_faults::Verdict::Crash: io_faults::crash_now();
  }
}

}  // namespace

void pwrite_full(int fd, const char* data, std::size_t size, off_t offset, const std::string& name) {
  write_step(size, name, [&](std::size_t part) {
    move_all(part, name, [&](std::size_t done) {
      return ::pwrite(fd, data + done, part - done, offset + static_cast<off_t>(done));
    });
  });
  check_written(move_all(size, name, [&](std::size_t done) {
                  return ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
                }),
                size, name);
}

std::size_t read_full(int fd, char* data, std::size_t size, const std::string& name) {
  return move_all(size, name, [&](std::size_t done) { return ::read(fd, data + done, size - done); });
}

void write_full(int fd, const char* data, std::size_t size, const std::string& name) {
  write_step(size, name, [&](std::size_t part) {
    move_all(part, name, [&](std::size_t done) { return ::write(fd, data + done, part - done); });
  });
  check_written(move_all(size, name, [&](std::size_t done) { return ::write(fd, data + done, size - done); }),
                size, name);
}

UniqueFd create_file(const std::string& host, int flags, mode_t mode, const std::string& name, int dir) {
  step(io_faults::Op::Create, name);
  return open_regular_no_link(host, flags | O_CREAT, name, mode, dir);
}

void truncate_fd(int fd, off_t size, const std::string& name) {
  step(io_faults::Op::Truncate, name);
  if (::ftruncate(fd, size) != 0) throw_os_error(errno, name);
}

void pwrite_then_flush(int fd, const char* data, std::size_t size, off_t offset, const std::string& name) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  if (size < 2 * kPiece) {
    pwrite_full(fd, data, size, offset, name);
    return;
  }
  for (std::size_t done = 0; done < size; done += kPiece) {
    const std::size_t piece = std::min(kPiece, size - done);
    const auto at = static_cast<off_t>(offset + static_cast<off_t>(done));
    pwrite_full(fd, data + done, piece, at, name);
    start_writeback(fd, at, piece);
  }
}

void start_writeback(int fd, off_t offset, std::size_t size) {
  (void)::sync_file_range(fd, offset, static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
}

void sync_fd(int fd, const std::string& name) {
  step(io_faults::Op::Sync, name);
  if (::fsync(fd) != 0) throw_os_error(errno, name);
}

void sync_dir(const std::string& host_dir, const std::string& name) {
  step(io_faults::Op::Sync, name);
  const UniqueFd fd(::open(host_dir.empty() ? "." : host_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) throw_os_error(errno, name);
  const int err = ::fsync(fd.get()) == 0 ? 0 : errno;
  // Some file systems cannot sync a directory; the rename is as durable as
  // they make it.
  if (err != 0 && err != EINVAL && err != ENOTSUP) throw_os_error(err, name);
}

void rename_host(const std::string& from, const std::string& to, const std::string& name, int dir) {
  step(io_faults::Op::Rename, name);
  if (::renameat(dir, from.c_str(), dir, to.c_str()) != 0) throw_os_error(errno, name);
}

int unlink_host(const std::string& host) {
  switch (io_faults::next(io_faults::Op::Unlink)) {
    case io_faults::Verdict::Proceed: break;
    case io_faults::Verdict::Fail: return errno;
    case io_faults::Verdict::Crash: io_faults::crash_now();
  }
  return ::unlink(host.c_str()) == 0 ? 0 : errno;
}

std::uint64_t file_size(int fd, const std::string& name) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw_os_error(errno, name);
  return static_cast<std::uint64_t>(st.st_size);
}

bool restore_bytes(int fd, std::string_view bytes, std::uint64_t at) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
