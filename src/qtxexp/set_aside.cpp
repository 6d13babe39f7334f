/*
 * Finds the set-aside file, measures it, and appends the day's set-aside lines to it.
 * set_aside_lines first cuts the file back to a given length, so running it again from the same
 * length gives the same file. It then writes each line that classify_line marks for setting aside,
 * using pwrite at a running offset, and syncs the descriptor.
 */
#include "qtxexp/set_aside.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "qtxexp/daily_reader.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/runtime_error.hpp"
#include "platform/unique_fd.hpp"

namespace qtxexp {

std::string set_aside_name(const std::string& xtrn_path) { return xtrn_path + "daily.bad"; }

std::uint64_t set_aside_size(const std::string& dos_name) {
  struct stat st {};
  if (::stat(platform::host_path(dos_name).c_str(), &st) != 0) {
    // A missing file counts as empty, so the cut-back point starts at 0.
    if (errno == ENOENT) return 0;
    platform::throw_os_error(errno, dos_name);
  }
  // A directory or device at the name is refused, not measured.
  if (!S_ISREG(st.st_mode)) throw platform::RuntimeError(EINVAL, dos_name, "Not a regular file");
  return static_cast<std::uint64_t>(st.st_size);
}

std::uint32_t set_aside_lines(const std::string& daily, const std::string& bad, std::uint64_t size_before) {
  // There is no O_APPEND: every write goes to an explicit offset, so size_before decides where
  // lines land. O_NONBLOCK and O_NOCTTY keep the open from hanging on a FIFO or taking a terminal.
  platform::UniqueFd fd(platform::create_file(platform::host_path(bad), O_WRONLY | O_NONBLOCK | O_NOCTTY, 0600, bad));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) platform::throw_os_error(errno, bad);
  if (!S_ISREG(st.st_mode)) throw platform::RuntimeError(EINVAL, bad, "Not a regular file");
  // Truncates only when the length differs. For example, with 120 bytes before and 180 now after a
  // killed run, the file is cut to 120 and those 60 bytes are written again.
  if (static_cast<std::uint64_t>(st.st_size) != size_before)
    platform::truncate_fd(fd.get(), static_cast<off_t>(size_before), bad);

  DailyReader reader(daily);
  DailyLine line;
  LineFields fields;
  auto at = static_cast<off_t>(size_before);
  std::uint32_t count = 0;
  std::string bytes;
  while (reader.next(line)) {
    if (!is_set_aside(classify_line(line, fields))) continue;
    bytes.assign(line.text);
    // A last line without a line end gets CR LF, so later lines do not run onto it.
    bytes += line.line_end.empty() ? std::string_view("\r\n") : line.line_end;
    platform::pwrite_full(fd.get(), bytes.data(), bytes.size(), at, bad);
    at += static_cast<off_t>(bytes.size());
    ++count;
  }
  reader.close();
  platform::sync_fd(fd.get(), bad);
  return count;
}

}  // namespace qtxexp
