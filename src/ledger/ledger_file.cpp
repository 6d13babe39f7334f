#include "ledger/ledger_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/link_target.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/undo_on_failure.hpp"

namespace ledger {

namespace {

constexpr mode_t kLedgerMode = 0600;

[[noreturn]] void refuse_open(int err, const std::string& name) {
  if (err == ELOOP) throw platform::RuntimeError(ELOOP, name, "A symbolic link; not followed");
  if (err == EINVAL) throw platform::RuntimeError(EINVAL, name, "Not a regular file");
  platform::throw_os_error(err, name);
}

// The ledger opened for `flags` without following a link; an invalid
// descriptor (errno ENOENT) when there is none.
platform::UniqueFd open_ledger(const std::string& host, int flags, const std::string& name) {
  platform::UniqueFd fd = platform::open_regular(host, flags | O_NOFOLLOW);
  if (!fd.valid() && errno != ENOENT) refuse_open(errno, name);
  return fd;
}

}  // namespace

std::optional<std::uint64_t> ledger_size(std::string_view dos_name) {
  struct stat st {};
  if (::lstat(platform::host_path(dos_name).c_str(), &st) != 0)
    return errno == ENOENT ? std::optional<std::uint64_t>(0) : std::nullopt;
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

void append_to_ledger(std::string_view dos_name, std::uint64_t expected_size, const std::vector<LedgerLine>& lines) {
  const std::string name(dos_name);
  const std::string host = platform::host_path(dos_name);
  platform::UniqueFd fd = open_ledger(host, O_RDWR, name);
  const bool made = !fd.valid();
  if (made) {
    if (expected_size != 0) throw platform::RuntimeError(ENOENT, name, "Gone since the run began");
    // O_EXCL: made here and now, never a file or link someone put there.
    fd = platform::create_file(host, O_RDWR | O_EXCL | O_NOFOLLOW, kLedgerMode, name);
  }
  const std::uint64_t size = platform::file_size(fd.get(), name);
  if (size != expected_size) throw platform::RuntimeError(ESTALE, name, "Changed since the run began");

  std::string bytes;
  if (size == 0) {
    bytes = std::string(kLedgerHeader) + "\r\n";
  } else {
    char last = '\n';
    platform::pread_full(fd.get(), &last, 1, static_cast<off_t>(size - 1), name);
    if (last != '\n') bytes = "\r\n";
  }
  for (const LedgerLine& l : lines) bytes += ledger_row(l);

  // Cutting back needs no new room, so it works on the full disk that
  // stopped the append; past the fault seam for the same reason.
  platform::UndoOnFailure cut_back([&] { (void)!::ftruncate(fd.get(), static_cast<off_t>(size)); });
  platform::pwrite_full(fd.get(), bytes.data(), bytes.size(), static_cast<off_t>(size), name);
  platform::sync_fd(fd.get(), name);
  // A new ledger's name is on disk too before the run that wrote it is
  // committed: else a power cut could lose the file with its first rows.
  if (made) platform::sync_dir(platform::parent_dir(host), name);
  cut_back.dismiss();
}

void cut_ledger_back(std::string_view dos_name, std::uint64_t size) {
  const std::string name(dos_name);
  platform::UniqueFd fd = platform::open_regular(platform::host_path(dos_name), O_RDWR | O_NOFOLLOW);
  // Nothing of a run can be in what is not the ledger any more.
  if (!fd.valid()) return;
  if (platform::file_size(fd.get(), name) <= size) return;
  platform::truncate_fd(fd.get(), static_cast<off_t>(size), name);
  platform::sync_fd(fd.get(), name);
}

std::optional<std::string> read_ledger(std::string_view dos_name) {
  const std::string name(dos_name);
  platform::UniqueFd fd = open_ledger(platform::host_path(dos_name), O_RDONLY, name);
  if (!fd.valid()) return std::nullopt;
  const std::uint64_t size = platform::file_size(fd.get(), name);
  std::string bytes(size, '\0');
  bytes.resize(platform::pread_full(fd.get(), bytes.data(), bytes.size(), 0, name));
  return bytes;
}

void replace_ledger(std::string_view dos_name, std::string_view text) {
  const std::string name(dos_name);
  const std::string host = platform::host_path(dos_name);
  struct stat st {};
  if (::lstat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    refuse_open(S_ISLNK(st.st_mode) ? ELOOP : EINVAL, name);
  const std::string temp = host + ".korvtmp";
  // A replacement a killed run left behind is ours to drop (a link there is
  // removed, not followed).
  (void)::unlink(temp.c_str());
  platform::UniqueFd fd = platform::create_file(temp, O_WRONLY | O_EXCL | O_NOFOLLOW, kLedgerMode, name);
  platform::UndoOnFailure remove_temp([&] { ::unlink(temp.c_str()); });
  platform::write_full(fd.get(), text.data(), text.size(), name);
  platform::sync_fd(fd.get(), name);
  if (const int err = fd.close(); err != 0) platform::throw_os_error(err, name);
  platform::rename_host(temp, host, name);
  remove_temp.dismiss();
  platform::sync_dir(platform::parent_dir(host), name);
}

}  // namespace ledger
