// An all-or-nothing change: the journal of old bytes, then the new ones.
#include "storage/staged_change.hpp"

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
#include "platform/undo_on_failure.hpp"
#include "storage/journal_format.hpp"

namespace storage {

using journal_format::Journal;
using journal_format::Run;

namespace {

// The old bytes back in the middle of a change that failed (see
// platform::restore_bytes). False when the file could not be put back.
bool undo_now(int fd, const Journal& j) {
  for (const Run& r : j.runs)
    if (!platform::restore_bytes(fd, r.bytes, r.offset)) return false;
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
    if (platform::pread_full(fd_, piece_.data(), length, static_cast<off_t>(from), name_) != length)
      platform::throw_os_error(EIO, name_);
    return {piece_, false};
  }

  int fd_;
  const std::string& name_;
  Patch known_;
  std::string piece_;
  std::deque<std::string> kept_;  // its strings never move
};

}  // namespace

struct StagedChange::State {
  State(RecordFile& f, Patch known) : file(f), old(f.fd(), f.name(), known) {}
  // From the first byte written to the end: planning may be interrupted.
  std::optional<platform::DeferredSignals> hold;
  RecordFile& file;
  OldBytes old;
  Journal j;
  std::uint64_t old_size = 0;
  std::uint64_t new_size = 0;
  std::uint64_t reached = 0;      // the end of the last byte written
  std::vector<std::uint64_t> planned;  // each planned piece's offset, length and bytes, hashed
  // The pieces written are the very ones planned (the same bytes in
  // memory): hashing them twice over would only cost time.
  bool same_pieces = false;
  std::size_t written = 0;        // pieces written so far
  enum class Stage { Planning, Writing, Done } stage = Stage::Planning;
  bool journal_written = false;
  std::string journal;
  // The file replaced whole with the change, when there is one.
  struct Companion {
    std::string host;  // links followed
    std::string base;  // its name in the directory, as the journal holds it
    std::string name;  // for messages
    std::string new_bytes, old_bytes;
    mode_t mode = 0644;
    std::string temp;  // its replacement, waiting beside it once written
    bool put = false;  // and has taken its place
  };
  std::optional<Companion> companion;

  // The companion's old bytes back in the middle of a change that failed.
  // False when that failed too (a full disk): the journal then stays.
  bool undo_companion() {
    if (!companion) return true;
    Companion& c = *companion;
    if (!c.put) {
      if (!c.temp.empty()) ::unlink(c.temp.c_str());
      return true;
    }
    try {
      platform::put_replacement(platform::write_replacement(c.host, c.old_bytes, c.mode, c.name), c.host, c.name);
      return true;
    } catch (const platform::RuntimeError&) {
      return false;
    }
  }
};

namespace {

// What a planned piece is checked against when it is written: its offset
// and bytes, as running sums in the manner of the journal's checksum, but
// in four lanes side by side (a piece is a megabyte; the sums are kept in
// memory only, so they owe nothing to the journal's format).
std::uint64_t piece_key(std::uint64_t offset, std::string_view bytes) {
  constexpr std::size_t kLanes = 4;
  std::uint64_t a[kLanes], b[kLanes];
  for (std::size_t k = 0; k < kLanes; ++k) {
    a[k] = 0x9E3779B97F4A7C15ull * (k + 1);
    b[k] = bytes.size();
  }
  std::size_t at = 0;
  for (; bytes.size() - at >= 8 * kLanes; at += 8 * kLanes) {
    std::uint64_t w[kLanes];
    std::memcpy(w, bytes.data() + at, sizeof w);
    for (std::size_t k = 0; k < kLanes; ++k) {
      a[k] += w[k] ^ 0xA5A5A5A5A5A5A5A5ull;
      b[k] += a[k];
    }
  }
  std::uint64_t h = journal_format::piece_hash(bytes.substr(at)) ^ offset;
  for (std::size_t k = 0; k < kLanes; ++k) h = (h ^ a[k] ^ (b[k] * 0x100000001B3ull)) * 0x100000001B3ull;
  return h ^ (h >> 29);
}

}  // namespace

StagedChange::StagedChange(RecordFile& file, Patch known) : state_(std::make_unique<State>(file, known)) {
  state_->old_size = platform::file_size(file.fd(), file.name());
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
  c.host = platform::follow_links(platform::host_path(dos_name));
  c.base = c.host.substr(c.host.rfind('/') + 1);
  // Played back by its name beside the file: it must live there.
  if (platform::parent_dir(c.host) != platform::parent_dir(s.file.host_target()))
    throw platform::RuntimeError(EXDEV, dos_name, "Not in the same directory as " + s.file.name());
  const platform::UniqueFd fd = platform::open_regular_or_fail(c.host, O_RDONLY, dos_name);
  const auto old_size = static_cast<std::size_t>(platform::file_size(fd.get(), dos_name));
  c.old_bytes = platform::pread_string(fd.get(), 0, old_size, dos_name);
  c.mode = platform::mode_to_keep(c.host);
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
  s.planned.push_back(s.same_pieces ? 0 : piece_key(offset, bytes));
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
    throw platform::RuntimeError(EIO, name, "An unfinished change was rolled back first");
  }
  {
    // Whatever stops the journal before it is safely on disk takes it away
    // again, and the change is over.
    platform::UndoOnFailure over([&] { s.stage = State::Stage::Done; });
    // Made new, never through a link: after the playback above none is
    // there unless planted, and what is there is left alone.
    platform::UniqueFd jfd = platform::create_file(s.journal, O_WRONLY | O_EXCL, 0600, name);
    platform::UndoOnFailure forget([&] { ::unlink(s.journal.c_str()); });
    if (s.companion) {
      s.j.companion = s.companion->base;
      s.j.companion_bytes = s.companion->old_bytes;
    }
    journal_format::write(jfd.get(), s.j, name);
    platform::sync_fd(jfd.get(), name);
    jfd.reset();
    platform::sync_dir(platform::parent_dir(s.journal), name);
    forget.dismiss();
    over.dismiss();
  }
  s.journal_written = true;
  // The companion's replacement is made now, while nothing is changed yet:
  // a full disk stops the change here. It takes its place at the commit.
  if (s.companion)
    s.companion->temp =
        platform::write_replacement(s.companion->host, s.companion->new_bytes, s.companion->mode, s.companion->name);
  return true;
}

void StagedChange::write(std::uint64_t offset, std::string_view bytes) {
  State& s = *state_;
  if (s.stage == State::Stage::Done) return;  // nothing differed
  if (s.stage != State::Stage::Writing) throw std::logic_error("a change written before it began");
  // The journal holds the old bytes of what was planned, and only of that.
  if (s.written >= s.planned.size() || (!s.same_pieces && s.planned[s.written] != piece_key(offset, bytes)))
    throw std::logic_error("a change wrote other bytes than it planned");
  ++s.written;
  // The commit flushes the file next.
  platform::pwrite_then_flush(s.file.fd(), bytes.data(), bytes.size(), static_cast<off_t>(offset), s.file.name());
  s.reached = std::max<std::uint64_t>(s.reached, offset + bytes.size());
}

void StagedChange::commit() {
  State& s = *state_;
  if (s.stage == State::Stage::Done) return;
  if (s.stage != State::Stage::Writing || s.written != s.planned.size())
    throw std::logic_error("a change committed before all it planned was written");
  const std::string& name = s.file.name();
  const int fd = s.file.fd();
  if (s.reached != s.new_size) platform::truncate_fd(fd, static_cast<off_t>(s.new_size), name);
  platform::sync_fd(fd, name);
  if (s.companion) {
    // Counted as in place before the rename: a failure after it (flushing
    // the directory) must still put the old list back.
    s.companion->put = true;
    platform::put_replacement(s.companion->temp, s.companion->host, s.companion->name);
  }
  if (int err = platform::unlink_host(s.journal); err != 0) {
    // A journal that stays would undo the change later: undo it now, so
    // what the files hold and what the journal says agree.
    const bool file_back = undo_now(fd, s.j);
    if (s.undo_companion() && file_back) ::unlink(s.journal.c_str());
    s.stage = State::Stage::Done;
    platform::throw_os_error(err, name);
  }
  s.stage = State::Stage::Done;
}

void change_all_or_nothing(RecordFile& file, const std::vector<Patch>& patches,
                           std::uint64_t new_size, Patch known, const Companion* companion) {
  StagedChange change(file, known);
  change.state_->same_pieces = true;
  for (const Patch& p : patches) change.plan(p.offset, p.bytes);
  if (companion != nullptr) change.replace_companion(companion->dos_name, companion->bytes);
  if (!change.begin(new_size)) return;
  for (const Patch& p : patches) change.write(p.offset, p.bytes);
  change.commit();
}

}  // namespace storage
