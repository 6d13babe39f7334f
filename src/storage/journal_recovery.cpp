// Playing back a journal left by a change that never finished.
#include "storage/rollback_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/deferred_signals.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/link_target.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text_file.hpp"
#include "storage/journal_format.hpp"

namespace storage {

namespace {

using journal_format::Journal;
using journal_format::Run;

// The old bytes back, the old length back, flushed. Doing it twice does no
// harm, so a playback cut short is simply done again.
void play_back(int fd, const Journal& j, const std::string& name) {
  for (const Run& r : j.runs)
    platform::pwrite_full(fd, r.bytes.data(), r.bytes.size(), static_cast<off_t>(r.offset), name);
  platform::truncate_fd(fd, static_cast<off_t>(j.old_size), name);
  platform::sync_fd(fd, name);
}

bool exists(const std::string& host) {
  struct stat st {};
  return ::lstat(host.c_str(), &st) == 0;
}

// Never through a link, which would have any file played back as a
// journal: one is refused, naming the journal.
std::string read_journal(const std::string& host) {
  const platform::UniqueFd fd = platform::open_regular_no_link(host, O_RDONLY, host);
  return platform::pread_string(fd.get(), 0, static_cast<std::size_t>(platform::file_size(fd.get(), host)), host);
}

void remove_journal(const std::string& journal, const std::string& name) {
  if (int err = platform::unlink_host(journal); err != 0 && err != ENOENT) platform::throw_os_error(err, name);
}

// A companion is a plain name beside the file. The journal is outside
// input (anyone who can write the directory can leave one), so nothing
// else is taken: no path, not the file or its journal.
std::optional<std::string> companion_path(const std::string& target, std::string_view name) {
  const std::string journal = journal_name(target);
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return std::nullopt;
  const std::string path = platform::parent_dir(target) + "/" + std::string(name);
  if (path == target || path == journal) return std::nullopt;
  return path;
}

// The companion's old bytes back, replacing it whole. One that is gone is
// not made again: a journal never creates a file.
void put_companion_back(const std::string& target, const Journal& j, const std::string& name) {
  if (!j.companion) return;
  const std::optional<std::string> path = companion_path(target, *j.companion);
  struct stat st {};
  if (!path || ::lstat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const std::string temp = platform::write_replacement(*path, j.companion_bytes, st.st_mode & 07777, name);
  platform::put_replacement(temp, *path, name);
}

}  // namespace

std::string journal_name(const std::string& target) { return target + "-journal"; }

bool recover_journal(const std::string& target, const std::string& name) {
  const std::string journal = journal_name(target);
  if (!exists(journal)) return false;
  platform::DeferredSignals hold;
  const std::string bytes = read_journal(journal);
  Journal j;
  if (!parse(bytes, j)) {
    // Ended while the journal itself was being written: the file was not
    // touched yet.
    remove_journal(journal, name);
    return false;
  }
  const platform::UniqueFd fd = platform::open_regular(target, O_RDWR);
  if (!fd.valid() && errno == ENOENT) {
    // The file itself is gone: there is nothing left to put back into.
    remove_journal(journal, name);
    return false;
  }
  if (!fd.valid() && errno == EINVAL) throw platform::RuntimeError(EINVAL, name, "Not a regular file");
  if (!fd.valid()) platform::throw_os_error(errno, name);
  put_companion_back(target, j, name);
  play_back(fd.get(), j, name);
  remove_journal(journal, name);
  return true;
}

void discard_journal(const std::string& target) {
  const std::string journal = journal_name(target);
  if (exists(journal)) remove_journal(journal, journal);
}

}  // namespace storage
