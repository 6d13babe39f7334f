#include "export/daily_consumed.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/runtime_error.hpp"
#include "platform/stream_hash.hpp"
#include "platform/text_file.hpp"
#include "platform/unique_fd.hpp"

namespace qtxexp {

namespace {

// Pieces daily.txt is read back in when it must be known by its content.
constexpr std::size_t kPiece = std::size_t{1} << 16;
// The first line is looked for in this many bytes; the writer's is short.
constexpr std::size_t kLongestFirstLine = std::size_t{1} << 16;

// Whether the file's first `length` bytes hash to `hash`.
bool begins_with(int fd, std::uint64_t length, std::uint64_t hash, const std::string& name) {
  platform::StreamHash h;
  for (std::uint64_t at = 0; at < length; at += kPiece) {
    const std::string piece = platform::pread_string(
        fd, static_cast<off_t>(at), static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, length - at)), name);
    if (piece.empty()) return false;
    h.add(piece);
  }
  return h.length() == length && h.value() == hash;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

void consume_daily(const std::string& dos_name, const DailyRead& read, int open_fd) {
  const std::string host = platform::host_path(dos_name);
  platform::UniqueFd opened;
  int fd = open_fd;
  if (fd < 0) {
    opened.reset(::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!opened.valid()) {
      if (errno == ENOENT) return;  // deleted already
      platform::throw_os_error(errno, dos_name);
    }
    fd = opened.get();
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) platform::throw_os_error(errno, dos_name);
  if (!S_ISREG(st.st_mode)) return;
  if (open_fd >= 0) {
    struct stat named {};
    if (::stat(host.c_str(), &named) != 0) {
      if (errno == ENOENT) return;
      platform::throw_os_error(errno, dos_name);
    }
    if (!same_file(named, st)) return;
  } else if (static_cast<std::uint64_t>(st.st_size) < read.size || !begins_with(fd, read.hashed, read.hash, dos_name)) {
    return;
  }

  const auto now = static_cast<std::uint64_t>(st.st_size);
  if (now <= read.size) {
    if (int err = platform::unlink_host(host); err != 0 && err != ENOENT) platform::throw_os_error(err, dos_name);
    return;
  }
  // Appended since the run read it: kept under the first line, which the
  // next run skips as it skips every first line.
  const std::string appended =
      platform::pread_string(fd, static_cast<off_t>(read.size), static_cast<std::size_t>(now - read.size), dos_name);
  std::string first = platform::pread_string(
      fd, 0, static_cast<std::size_t>(std::min<std::uint64_t>(kLongestFirstLine, read.size)), dos_name);
  const std::size_t line_end = first.find('\n');
  first = line_end == std::string::npos ? std::string("\r\n") : first.substr(0, line_end + 1);
  platform::replace_file(dos_name, first + appended);
}

}  // namespace qtxexp
