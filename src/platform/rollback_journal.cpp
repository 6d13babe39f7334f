#include "platform/rollback_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/deferred_signals.hpp"
#include "platform/fd_io.hpp"
#include "platform/link_target.hpp"
#include "platform/runtime_error.hpp"

namespace platform {

namespace {

constexpr std::string_view kMagic = "KORVJNL1";

void put_u64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint64_t get_u64(std::string_view in, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  return v;
}

// Tells a complete journal from one a kill or a power cut left half
// written; eight bytes at a time, so a catalogue's worth costs little.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0x100000001B3ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ull;
  return h;
}

struct Run {
  std::uint64_t offset = 0;
  std::string_view bytes;
};

struct Journal {
  std::uint64_t old_size = 0;
  std::vector<Run> runs;
};

// The journal's runs, when `bytes` is a whole, undamaged journal.
bool parse(std::string_view bytes, Journal& j) {
  if (bytes.size() < kMagic.size() + 24 || bytes.substr(0, kMagic.size()) != kMagic) return false;
  const std::size_t body = bytes.size() - 8;
  if (checksum(bytes.substr(0, body)) != get_u64(bytes, body)) return false;
  j.old_size = get_u64(bytes, 8);
  const std::uint64_t count = get_u64(bytes, 16);
  std::size_t at = 24;
  for (std::uint64_t n = 0; n < count; ++n) {
    if (body - at < 16) return false;
    Run r;
    r.offset = get_u64(bytes, at);
    std::uint64_t length = get_u64(bytes, at + 8);
    at += 16;
    if (length > body - at) return false;
    r.bytes = bytes.substr(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
    j.runs.push_back(r);
  }
  return at == body;
}

// The old bytes back, the old length back, flushed. Doing it twice does no
// harm, so a playback cut short is simply done again.
void play_back(int fd, const Journal& j, const std::string& name) {
  for (const Run& r : j.runs)
    pwrite_full(fd, r.bytes.data(), r.bytes.size(), static_cast<off_t>(r.offset), name);
  truncate_fd(fd, static_cast<off_t>(j.old_size), name);
  sync_fd(fd, name);
}

// The same in the middle of a change that failed: straight to the system,
// past the fault seam, since overwriting bytes already stored needs no new
// space even on a full disk. False when the file could not be put back.
bool undo_now(int fd, const Journal& j) {
  for (const Run& r : j.runs) {
    std::size_t done = 0;
    while (done < r.bytes.size()) {
      ssize_t n = ::pwrite(fd, r.bytes.data() + done, r.bytes.size() - done,
                           static_cast<off_t>(r.offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
  }
  return ::ftruncate(fd, static_cast<off_t>(j.old_size)) == 0 && ::fsync(fd) == 0;
}

bool exists(const std::string& host) {
  struct stat st {};
  return ::lstat(host.c_str(), &st) == 0;
}

std::uint64_t size_of(int fd, const std::string& name) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw_os_error(errno, name);
  return static_cast<std::uint64_t>(st.st_size);
}

std::string read_journal(const std::string& host, const std::string& name) {
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw_os_error(errno, name);
  std::string data;
  try {
    data.resize(static_cast<std::size_t>(size_of(fd, name)));
    data.resize(pread_full(fd, data.data(), data.size(), 0, name));
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return data;
}

void remove_journal(const std::string& journal, const std::string& name) {
  if (int err = unlink_host(journal); err != 0 && err != ENOENT) throw_os_error(err, name);
}

}  // namespace

std::string journal_name(const std::string& target) { return target + "-journal"; }

bool recover_journal(const std::string& target, const std::string& name) {
  const std::string journal = journal_name(target);
  if (!exists(journal)) return false;
  DeferredSignals hold;
  const std::string bytes = read_journal(journal, name);
  Journal j;
  if (!parse(bytes, j)) {
    // Ended while the journal itself was being written: the file was not
    // touched yet.
    remove_journal(journal, name);
    return false;
  }
  int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // The file itself is gone: there is nothing left to put back into.
    remove_journal(journal, name);
    return false;
  }
  if (fd < 0) throw_os_error(errno, name);
  try {
    play_back(fd, j, name);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  remove_journal(journal, name);
  return true;
}

void discard_journal(const std::string& target) {
  const std::string journal = journal_name(target);
  if (exists(journal)) remove_journal(journal, journal);
}

void change_all_or_nothing(RecordFile& file, const std::vector<Patch>& patches,
                           std::uint64_t new_size, Patch known) {
  const std::string& name = file.name();
  const int fd = file.fd();
  DeferredSignals hold;
  const std::uint64_t old_size = size_of(fd, name);
  if (patches.empty() && new_size == old_size) return;

  // The bytes that will be overwritten or cut off, as they are now, laid
  // out as the journal holds them.
  std::vector<std::pair<std::uint64_t, std::size_t>> spans;  // offset, length
  auto keep = [&](std::uint64_t from, std::uint64_t to) {
    to = std::min(to, old_size);
    if (from >= to) return;
    spans.emplace_back(from, static_cast<std::size_t>(to - from));
  };
  for (const Patch& p : patches) keep(p.offset, p.offset + p.bytes.size());
  if (new_size < old_size) keep(new_size, old_size);
  std::size_t total = 32;
  for (const auto& s : spans) total += 16 + s.second;
  std::string bytes;
  bytes.reserve(total);
  bytes += kMagic;
  put_u64(bytes, old_size);
  put_u64(bytes, spans.size());
  std::vector<std::size_t> starts;
  for (const auto& [offset, length] : spans) {
    put_u64(bytes, offset);
    put_u64(bytes, length);
    starts.push_back(bytes.size());
    const std::uint64_t end = offset + length;
    if (offset >= known.offset && end <= known.offset + known.bytes.size()) {
      bytes.append(known.bytes.substr(static_cast<std::size_t>(offset - known.offset), length));
    } else {
      const std::size_t at = bytes.size();
      bytes.resize(at + length);
      if (pread_full(fd, bytes.data() + at, length, static_cast<off_t>(offset), name) != length)
        throw_os_error(EIO, name);
    }
  }
  put_u64(bytes, checksum(bytes));
  Journal j;
  j.old_size = old_size;
  for (std::size_t i = 0; i < spans.size(); ++i)
    j.runs.push_back(Run{spans[i].first, std::string_view(bytes).substr(starts[i], spans[i].second)});

  const std::string target = file.host_target();
  const std::string journal = journal_name(target);
  // A journal still there belongs to a change that could not even be rolled
  // back: it is played back, never written over, and this change, planned
  // on what the file held before, is not made.
  if (recover_journal(target, name))
    throw RuntimeError(EIO, name, "An unfinished change was rolled back first");
  {
    int jfd = create_file(journal, O_WRONLY | O_TRUNC, 0600, name);
    try {
      write_full(jfd, bytes.data(), bytes.size(), name);
      sync_fd(jfd, name);
    } catch (...) {
      ::close(jfd);
      ::unlink(journal.c_str());
      throw;
    }
    ::close(jfd);
    try {
      sync_dir(parent_dir(journal), name);
    } catch (...) {
      ::unlink(journal.c_str());
      throw;
    }
  }

  try {
    for (const Patch& p : patches)
      pwrite_full(fd, p.bytes.data(), p.bytes.size(), static_cast<off_t>(p.offset), name);
    std::uint64_t reached = old_size;
    for (const Patch& p : patches) reached = std::max<std::uint64_t>(reached, p.offset + p.bytes.size());
    if (reached != new_size) truncate_fd(fd, static_cast<off_t>(new_size), name);
    sync_fd(fd, name);
  } catch (...) {
    // Rolled back now; if even that fails, the journal stays for the next
    // start to play back.
    if (undo_now(fd, j)) ::unlink(journal.c_str());
    throw;
  }

  if (int err = unlink_host(journal); err != 0) {
    // A journal that stays would undo the change later: undo it now, so
    // what the file holds and what the journal says agree.
    undo_now(fd, j);
    throw_os_error(err, name);
  }
}

}  // namespace platform
