#include "platform/rollback_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/deferred_signals.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/link_target.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text_file.hpp"

namespace platform {

namespace {

constexpr std::string_view kMagic = "KORVJNL1";
// The same, followed by the old bytes of one whole file replaced with it.
constexpr std::string_view kMagicWithCompanion = "KORVJNL2";

void put_u64(std::string& out, std::uint64_t v) {
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  out.append(bytes, 8);
}

std::uint64_t get_u64(std::string_view in, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  return v;
}

// Tells a complete journal from one a kill or a power cut left half
// written. The journal's pieces (its head, each run's head, each run's bytes)
// are folded in one after another, so it is written without first being
// copied into one buffer.
std::uint64_t piece_hash(std::string_view bytes) {
  // Two running sums over 64-bit words (in the manner of Fletcher's): cheap,
  // and all but sure to change when bytes are missing, zeroed or out of place.
  std::uint64_t a = 0x9E3779B97F4A7C15ull, b = bytes.size();
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    a += w ^ 0xA5A5A5A5A5A5A5A5ull;
    b += a;
  }
  for (; n > 0; ++p, --n) {
    a += static_cast<unsigned char>(*p) + 1;
    b += a;
  }
  std::uint64_t h = (a ^ (b * 0x100000001B3ull));
  return h ^ (h >> 29);
}

struct Checksum {
  std::uint64_t h = 0x84222325CBF29CE4ull;
  void add(std::string_view piece) { h = (h ^ piece_hash(piece)) * 0x100000001B3ull; }
};

struct Run {
  std::uint64_t offset = 0;
  std::string_view bytes;
};

struct Journal {
  std::uint64_t old_size = 0;
  std::vector<Run> runs;
  // A file beside it that the change replaces whole: its name in the same
  // directory and its old bytes.
  std::optional<std::string_view> companion;
  std::string_view companion_bytes;
};

// Reads a length-prefixed piece of a journal; false when it runs past `end`.
bool take_piece(std::string_view bytes, std::size_t end, std::size_t& at, std::string_view& piece, Checksum& sum) {
  if (end - at < 8) return false;
  const std::uint64_t length = get_u64(bytes, at);
  sum.add(bytes.substr(at, 8));
  at += 8;
  if (length > end - at) return false;
  piece = bytes.substr(at, static_cast<std::size_t>(length));
  sum.add(piece);
  at += static_cast<std::size_t>(length);
  return true;
}

// The journal's runs, when `bytes` is a whole, undamaged journal.
bool parse(std::string_view bytes, Journal& j) {
  if (bytes.size() < 32) return false;
  const std::string_view magic = bytes.substr(0, kMagic.size());
  if (magic != kMagic && magic != kMagicWithCompanion) return false;
  const std::size_t body = bytes.size() - 8;
  Checksum sum;
  sum.add(bytes.substr(0, 24));
  j.old_size = get_u64(bytes, 8);
  const std::uint64_t count = get_u64(bytes, 16);
  std::size_t at = 24;
  for (std::uint64_t n = 0; n < count; ++n) {
    if (body - at < 16) return false;
    Run r;
    r.offset = get_u64(bytes, at);
    std::uint64_t length = get_u64(bytes, at + 8);
    sum.add(bytes.substr(at, 16));
    at += 16;
    if (length > body - at) return false;
    r.bytes = bytes.substr(at, static_cast<std::size_t>(length));
    sum.add(r.bytes);
    at += static_cast<std::size_t>(length);
    j.runs.push_back(r);
  }
  if (magic == kMagicWithCompanion) {
    std::string_view name;
    if (!take_piece(bytes, body, at, name, sum) || !take_piece(bytes, body, at, j.companion_bytes, sum)) return false;
    j.companion = name;
  }
  return at == body && sum.h == get_u64(bytes, body);
}

// Writes a journal's pieces in order: small ones gathered, large ones
// straight from where they are.
class PieceWriter {
 public:
  PieceWriter(int fd, const std::string& name) : fd_(fd), name_(name) {}
  void add(std::string_view piece) {
    sum_.add(piece);
    if (piece.size() < kDirect) {
      gathered_.append(piece);
      if (gathered_.size() >= kDirect) flush();
      return;
    }
    flush();
    write_full(fd_, piece.data(), piece.size(), name_);
  }
  void finish() {
    put_u64(gathered_, sum_.h);
    flush();
  }

 private:
  static constexpr std::size_t kDirect = 1 << 16;
  void flush() {
    if (gathered_.empty()) return;
    write_full(fd_, gathered_.data(), gathered_.size(), name_);
    gathered_.clear();
  }
  int fd_;
  const std::string& name_;
  std::string gathered_;
  Checksum sum_;
};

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

// Where `now` differs from `old` (same length), as (offset, length) spans
// of whole 16-byte blocks; spans closer than a run's own head in the journal
// are joined into one.
std::vector<std::pair<std::size_t, std::size_t>> changed_spans(std::string_view old, std::string_view now) {
  constexpr std::size_t kBlock = 16;
  constexpr std::size_t kJoinBlocks = 2;
  const std::size_t n = old.size();
  const std::size_t blocks = (n + kBlock - 1) / kBlock;
  auto differs = [&](std::size_t b) {
    const std::size_t at = b * kBlock;
    if (n - at >= kBlock) {
      std::uint64_t o[2], w[2];
      std::memcpy(o, old.data() + at, kBlock);
      std::memcpy(w, now.data() + at, kBlock);
      return ((o[0] ^ w[0]) | (o[1] ^ w[1])) != 0;
    }
    return old.substr(at) != now.substr(at);
  };
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t open_end = 0;  // one past the last differing block of the open span
  bool open = false;
  std::size_t start = 0;
  constexpr std::size_t kStride = 4;  // blocks skipped at once while all are equal
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t at = b * kBlock;
    if (n - at >= kStride * kBlock && std::memcmp(old.data() + at, now.data() + at, kStride * kBlock) == 0) {
      b += kStride - 1;
      continue;
    }
    if (!differs(b)) continue;
    if (open && b - open_end <= kJoinBlocks) {
      open_end = b + 1;
      continue;
    }
    if (open) spans.emplace_back(start * kBlock, std::min(open_end * kBlock, n) - start * kBlock);
    open = true;
    start = b;
    open_end = b + 1;
  }
  if (open) spans.emplace_back(start * kBlock, std::min(open_end * kBlock, n) - start * kBlock);
  return spans;
}

// The old bytes of a file for its journal, as runs. Bytes the caller has
// already read are pointed at; others are read in pieces of about a
// megabyte, and only the runs kept are copied out of them.
class OldBytes {
 public:
  OldBytes(int fd, const std::string& name, Patch known) : fd_(fd), name_(name), known_(known) {}

  // The runs where the file from `from` on differs from `now`. `here`, when
  // it is not empty, is what the file holds there, as the caller just read.
  void keep_changed(std::uint64_t from, std::string_view now, std::string_view here, std::vector<Run>& runs) {
    for (std::size_t done = 0; done < now.size(); done += kPiece) {
      const std::string_view want = now.substr(done, kPiece);
      const std::uint64_t at = from + done;
      const Source old = here.size() >= done + want.size() ? Source{here.substr(done, want.size()), false}
                                                           : read(at, want.size());
      const auto spans = changed_spans(old.bytes, want);
      if (old.caller_owned) {
        for (const auto& [offset, length] : spans) runs.push_back(Run{at + offset, old.bytes.substr(offset, length)});
        continue;
      }
      std::size_t total = 0;
      for (const auto& span : spans) total += span.second;
      std::string& store = kept_.emplace_back();
      store.reserve(total);  // never grows past this: the runs point into it
      for (const auto& [offset, length] : spans) {
        runs.push_back(Run{at + offset, std::string_view(store.data() + store.size(), length)});
        store.append(old.bytes.substr(offset, length));
      }
    }
  }

  // Every byte from `from` to `to`.
  void keep_all(std::uint64_t from, std::uint64_t to, std::vector<Run>& runs) {
    for (std::uint64_t at = from; at < to; at += kPiece) {
      const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, to - at));
      const Source old = read(at, length);
      if (old.caller_owned) {
        runs.push_back(Run{at, old.bytes});
      } else {
        runs.push_back(Run{at, kept_.emplace_back(old.bytes)});
      }
    }
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  struct Source {
    std::string_view bytes;
    bool caller_owned = false;  // lives as long as the change: no copy needed
  };

  Source read(std::uint64_t from, std::size_t length) {
    if (from >= known_.offset && from + length <= known_.offset + known_.bytes.size())
      return {known_.bytes.substr(static_cast<std::size_t>(from - known_.offset), length), true};
    piece_.resize(length);
    if (pread_full(fd_, piece_.data(), length, static_cast<off_t>(from), name_) != length)
      throw_os_error(EIO, name_);
    return {piece_, false};
  }

  int fd_;
  const std::string& name_;
  Patch known_;
  std::string piece_;
  std::deque<std::string> kept_;  // its strings never move
};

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
  int fd = open_regular_or_fail(host, O_RDONLY, name);
  std::string data;
  try {
    data = pread_string(fd, 0, static_cast<std::size_t>(size_of(fd, name)), name);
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

// A companion is a plain name beside the file. The journal is outside
// input (anyone who can write the directory can leave one), so nothing
// else is taken: no path, not the file or its journal.
std::optional<std::string> companion_path(const std::string& target, std::string_view name) {
  const std::string journal = journal_name(target);
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return std::nullopt;
  const std::string path = parent_dir(target) + "/" + std::string(name);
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
  write_replacement(*path, j.companion_bytes, st.st_mode & 07777, name);
  put_replacement(*path, name);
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
  int fd = open_regular(target, O_RDWR);
  if (fd < 0 && errno == ENOENT) {
    // The file itself is gone: there is nothing left to put back into.
    remove_journal(journal, name);
    return false;
  }
  if (fd < 0 && errno == EINVAL) throw RuntimeError(EINVAL, name, "Not a regular file");
  if (fd < 0) throw_os_error(errno, name);
  try {
    put_companion_back(target, j, name);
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

struct StagedChange::State {
  State(RecordFile& f, Patch known) : file(f), old(f.fd(), f.name(), known) {}
  // From the first byte written to the end: planning may be interrupted.
  std::optional<DeferredSignals> hold;
  RecordFile& file;
  OldBytes old;
  Journal j;
  std::uint64_t old_size = 0;
  std::uint64_t new_size = 0;
  std::uint64_t reached = 0;      // the end of the last byte written
  std::vector<std::uint64_t> planned;  // each planned piece's offset, length and bytes, hashed
  std::size_t written = 0;        // pieces written so far
  enum class Stage { Planning, Writing, Done } stage = Stage::Planning;
  bool journal_written = false;
  std::string journal;
  // The file replaced whole with the change, when there is one.
  struct Companion {
    std::string host;  // links followed
    std::string name;  // for messages
    std::string new_bytes, old_bytes;
    mode_t mode = 0644;
    bool written = false;  // its replacement waits beside it
    bool put = false;      // and has taken its place
  };
  std::optional<Companion> companion;

  // The companion's old bytes back in the middle of a change that failed.
  // False when that failed too (a full disk): the journal then stays.
  bool undo_companion() {
    if (!companion) return true;
    Companion& c = *companion;
    if (!c.put) {
      if (c.written) ::unlink(replacement_name(c.host).c_str());
      return true;
    }
    try {
      write_replacement(c.host, c.old_bytes, c.mode, c.name);
      put_replacement(c.host, c.name);
      return true;
    } catch (const RuntimeError&) {
      return false;
    }
  }
};

namespace {

std::uint64_t piece_key(std::uint64_t offset, std::string_view bytes) {
  return (piece_hash(bytes) ^ offset) * 0x100000001B3ull;
}

}  // namespace

StagedChange::StagedChange(RecordFile& file, Patch known) : state_(std::make_unique<State>(file, known)) {
  state_->old_size = size_of(file.fd(), file.name());
  state_->reached = state_->old_size;
}

StagedChange::~StagedChange() {
  State& s = *state_;
  if (s.stage != State::Stage::Writing || !s.journal_written) return;
  // Rolled back now; if even that fails, the journal stays for the next
  // start to play back.
  const bool file_back = undo_now(s.file.fd(), s.j);
  if (s.undo_companion() && file_back) ::unlink(s.journal.c_str());
}

void StagedChange::replace_companion(const std::string& dos_name, std::string bytes) {
  State& s = *state_;
  if (s.stage != State::Stage::Planning) throw std::logic_error("a companion named after the change began");
  State::Companion c;
  c.name = dos_name;
  c.host = follow_links(host_path(dos_name));
  // Played back by its name beside the file: it must live there.
  if (parent_dir(c.host) != parent_dir(s.file.host_target()))
    throw RuntimeError(EXDEV, dos_name, "Not in the same directory as " + s.file.name());
  const int fd = open_regular_or_fail(c.host, O_RDONLY, dos_name);
  try {
    c.old_bytes = pread_string(fd, 0, static_cast<std::size_t>(size_of(fd, dos_name)), dos_name);
    c.mode = mode_to_keep(c.host);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  c.new_bytes = std::move(bytes);
  s.companion = std::move(c);
}

void StagedChange::plan(std::uint64_t offset, std::string_view bytes, std::string_view old_bytes) {
  State& s = *state_;
  if (s.stage != State::Stage::Planning) throw std::logic_error("a change planned after it began");
  // Of what a patch overwrites, only the bytes that really change are kept:
  // the rest gets its own value back, whatever a kill tears.
  const std::uint64_t to = std::min<std::uint64_t>(offset + bytes.size(), s.old_size);
  if (offset < to) {
    const auto length = static_cast<std::size_t>(to - offset);
    const std::string_view here = old_bytes.size() >= length ? old_bytes : std::string_view();
    s.old.keep_changed(offset, bytes.substr(0, length), here, s.j.runs);
  }
  s.planned.push_back(piece_key(offset, bytes));
}

bool StagedChange::begin(std::uint64_t new_size) {
  State& s = *state_;
  if (s.stage != State::Stage::Planning) throw std::logic_error("a change begun twice");
  const std::string& name = s.file.name();
  s.new_size = new_size;
  s.j.old_size = s.old_size;
  if (new_size < s.old_size) s.old.keep_all(new_size, s.old_size, s.j.runs);
  if (s.companion && s.companion->new_bytes == s.companion->old_bytes) s.companion.reset();
  // No byte differs: nothing is written, not even a journal.
  if (s.j.runs.empty() && new_size == s.old_size && !s.companion) {
    s.stage = State::Stage::Done;
    return false;
  }
  s.stage = State::Stage::Writing;
  s.hold.emplace();
  const std::string target = s.file.host_target();
  s.journal = journal_name(target);
  // A journal still there belongs to a change that could not even be rolled
  // back: it is played back, never written over, and this change, planned
  // on what the file held before, is not made.
  if (recover_journal(target, name)) {
    s.stage = State::Stage::Done;
    throw RuntimeError(EIO, name, "An unfinished change was rolled back first");
  }
  int jfd = create_file(s.journal, O_WRONLY | O_TRUNC, 0600, name);
  try {
    std::string head(s.companion ? kMagicWithCompanion : kMagic);
    put_u64(head, s.j.old_size);
    put_u64(head, s.j.runs.size());
    PieceWriter out(jfd, name);
    out.add(head);
    for (const Run& r : s.j.runs) {
      std::string run_head;
      put_u64(run_head, r.offset);
      put_u64(run_head, r.bytes.size());
      out.add(run_head);
      out.add(r.bytes);
    }
    if (s.companion) {
      const std::string base = s.companion->host.substr(s.companion->host.rfind('/') + 1);
      for (std::string_view piece : {std::string_view(base), std::string_view(s.companion->old_bytes)}) {
        std::string length;
        put_u64(length, piece.size());
        out.add(length);
        out.add(piece);
      }
    }
    out.finish();
    sync_fd(jfd, name);
  } catch (...) {
    ::close(jfd);
    ::unlink(s.journal.c_str());
    s.stage = State::Stage::Done;
    throw;
  }
  ::close(jfd);
  try {
    sync_dir(parent_dir(s.journal), name);
  } catch (...) {
    ::unlink(s.journal.c_str());
    s.stage = State::Stage::Done;
    throw;
  }
  s.journal_written = true;
  // The companion's replacement is made now, while nothing is changed yet:
  // a full disk stops the change here. It takes its place at the commit.
  if (s.companion) {
    s.companion->written = true;
    write_replacement(s.companion->host, s.companion->new_bytes, s.companion->mode, s.companion->name);
  }
  return true;
}

void StagedChange::write(std::uint64_t offset, std::string_view bytes) {
  State& s = *state_;
  if (s.stage == State::Stage::Done) return;  // nothing differed
  if (s.stage != State::Stage::Writing) throw std::logic_error("a change written before it began");
  // The journal holds the old bytes of what was planned, and only of that.
  if (s.written >= s.planned.size() || s.planned[s.written] != piece_key(offset, bytes))
    throw std::logic_error("a change wrote other bytes than it planned");
  ++s.written;
  pwrite_full(s.file.fd(), bytes.data(), bytes.size(), static_cast<off_t>(offset), s.file.name());
  s.reached = std::max<std::uint64_t>(s.reached, offset + bytes.size());
}

void StagedChange::commit() {
  State& s = *state_;
  if (s.stage == State::Stage::Done) return;
  if (s.stage != State::Stage::Writing || s.written != s.planned.size())
    throw std::logic_error("a change committed before all it planned was written");
  const std::string& name = s.file.name();
  const int fd = s.file.fd();
  if (s.reached != s.new_size) truncate_fd(fd, static_cast<off_t>(s.new_size), name);
  sync_fd(fd, name);
  if (s.companion) {
    // Counted as in place before the rename: a failure after it (flushing
    // the directory) must still put the old list back.
    s.companion->put = true;
    put_replacement(s.companion->host, s.companion->name);
  }
  if (int err = unlink_host(s.journal); err != 0) {
    // A journal that stays would undo the change later: undo it now, so
    // what the files hold and what the journal says agree.
    const bool file_back = undo_now(fd, s.j);
    if (s.undo_companion() && file_back) ::unlink(s.journal.c_str());
    s.stage = State::Stage::Done;
    throw_os_error(err, name);
  }
  s.stage = State::Stage::Done;
}

void change_all_or_nothing(RecordFile& file, const std::vector<Patch>& patches,
                           std::uint64_t new_size, Patch known) {
  StagedChange change(file, known);
  for (const Patch& p : patches) change.plan(p.offset, p.bytes);
  if (!change.begin(new_size)) return;
  for (const Patch& p : patches) change.write(p.offset, p.bytes);
  change.commit();
}

}  // namespace platform
