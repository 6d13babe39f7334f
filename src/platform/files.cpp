#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/io_faults.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"

namespace platform {

namespace {
bool is_pattern(std::string_view name) {
  return name.find('?') != std::string_view::npos || name.find('*') != std::string_view::npos;
}
}  // namespace

bool file_exists(std::string_view dos_name) {
  if (dos_name.empty() || is_pattern(dos_name)) return false;
  struct stat st {};
  return ::stat(host_path(dos_name).c_str(), &st) == 0;
}

bool is_directory(std::string_view dos_name) {
  if (dos_name.empty() || is_pattern(dos_name)) return false;
  struct stat st {};
  return ::stat(host_path(dos_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int make_dir(std::string_view dos_name) {
  return ::mkdir(host_path(dos_name).c_str(), 0755) == 0 ? 0 : errno;
}

int change_dir(std::string_view dos_name) {
  return ::chdir(host_path(dos_name).c_str()) == 0 ? 0 : errno;
}

int delete_file(std::string_view dos_name) {
  return ::unlink(host_path(dos_name).c_str()) == 0 ? 0 : errno;
}

void make_dir_or_fail(std::string_view dos_name) {
  if (int err = make_dir(dos_name)) throw_os_error(err, std::string(dos_name));
}

void change_dir_or_fail(std::string_view dos_name) {
  if (int err = change_dir(dos_name)) throw_os_error(err, std::string(dos_name));
}

bool copy_file(std::string_view from_dos, std::string_view to_dos) {
  int err = 0;
  int in = open_regular(host_path(from_dos), O_RDONLY);
  if (in < 0) return false;
  std::string to_host = host_path(to_dos);
  // Opening the target empties it: were it the source under another name
  // (another spelling, a link), the copy would destroy what it copies.
  struct stat from_st {}, to_st {};
  if (::fstat(in, &from_st) == 0 && ::stat(to_host.c_str(), &to_st) == 0 &&
      from_st.st_dev == to_st.st_dev && from_st.st_ino == to_st.st_ino) {
    ::close(in);
    errno = EINVAL;
    return false;
  }
  int out = ::open(to_host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char block[2048];
  for (;;) {
    ssize_t n = ::read(in, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      ok = false;
      break;
    }
    if (n == 0) break;
    if (io_faults::next_write_fails()) {
      err = errno;
      ok = false;
      break;
    }
    ssize_t done = 0;
    while (done < n) {
      ssize_t w = ::write(out, block + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        err = errno;
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  ::close(in);
  if (::close(out) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (!ok) errno = err;  // the closes above may have changed it
  return ok;
}

std::string read_file(std::string_view dos_name) {
  std::string name(dos_name);
  int fd = open_regular_or_fail(host_path(dos_name), O_RDONLY, name);
  std::string data;
  char block[65536];
  try {
    // Read straight into a buffer of its size; whatever it has grown by
    // since is read on below.
    struct stat st{};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      data.resize(static_cast<std::size_t>(st.st_size));
      const std::size_t got = read_full(fd, data.data(), data.size(), name);
      data.resize(got);
      if (got < static_cast<std::size_t>(st.st_size)) {
        ::close(fd);
        return data;
      }
    }
    for (;;) {
      std::size_t n = read_full(fd, block, sizeof block, name);
      data.append(block, n);
      if (n < sizeof block) break;
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return data;
}

std::string current_dir() {
  std::vector<char> buf(4096);
  if (::getcwd(buf.data(), buf.size()) == nullptr) return ".";
  return buf.data();
}

}  // namespace platform
