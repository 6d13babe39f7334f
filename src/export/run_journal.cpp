/*
 * Keeps qtxexp.jnl as lines of text: a title, the phase, the table's name, "new" or "existing"
 * (followed by the old size, prefix and tail in hex), and for a committed entry the length, hashed
 * count and hash of daily.txt. write replaces the whole file and caches the entry in entry_, and
 * finish, undo and stop act on that cache; recover first loads the cache from disk.
 * begin_new_table or begin_existing_table must run before mark_committed, which reads
 * entry_.value() and throws std::bad_optional_access without one. finish goes forward (daily.txt,
 * trans.seq, then the journal), and undo goes back (the table, then the journal).
 */
#include "export/run_journal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <vector>

#include "dbase/table.hpp"
#include "export/daily_consumed.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text_file.hpp"

namespace qtxexp {

namespace {

constexpr const char* kTitle = "QTXEXP run journal";
constexpr const char* kAppending = "appending";
constexpr const char* kCommitted = "committed";
constexpr const char* kNew = "new";
constexpr const char* kExisting = "existing";
// The tail is at most a record long, in hex.
constexpr std::size_t kLongestLine = 1 << 17;
// A journal that is not one of ours, as DOS reports a bad file.
constexpr int kInvalidFileFormat = 100;

// Two uppercase digits a byte, so binary header bytes fit on one text line: the byte 0x1A becomes
// "1A".
std::string to_hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::string> from_hex(const std::string& text) {
  // An odd length cannot be whole bytes and is refused.
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // The end check refuses a pair that is only partly hex: "1G" parses as 1 but stops after one
    // character.
    if (ec != std::errc() || end != text.data() + i + 2) return std::nullopt;
    out += static_cast<char>(value);
  }
  return out;
}

std::string parent_of(const std::string& host) {
  std::size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

// Deletes a file when it is there; a file that is already gone is fine.
void delete_if_present(const std::string& dos_name) {
  int err = platform::unlink_host(platform::host_path(dos_name));
  if (err != 0 && err != ENOENT) platform::throw_os_error(err, dos_name);
}

[[noreturn]] void bad_journal(const std::string& name) {
  throw platform::RuntimeError(kInvalidFileFormat, name, "Invalid file format");
}

// Refuses empty text, trailing characters and values that overflow 64 bits (from_chars reports
// those as out of range).
std::optional<std::uint64_t> number(const std::string& text, int base = 10) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A committed entry's three lines from `at` on: what the run read of
// daily.txt. Without them daily.txt simply goes.
void read_daily(const std::vector<std::string>& lines, std::size_t at, JournalEntry& e) {
  // A malformed number is treated like a missing one: e.daily stays empty.
  if (e.phase != JournalEntry::Phase::Committed || lines.size() < at + 3) return;
  const auto size = number(lines[at]), hashed = number(lines[at + 1]), hash = number(lines[at + 2], 16);
  if (size && hashed && hash) e.daily = DailyRead{*size, *hashed, *hash};
}

void append_daily(const JournalEntry& e, std::vector<std::string>& lines) {
  if (!e.daily) return;
  lines.push_back(std::to_string(e.daily->size));
  lines.push_back(std::to_string(e.daily->hashed));
  // A 64-bit value is at most 16 hex digits. to_chars writes them in lowercase, which number()
  // reads back in base 16.
  char hex[17] = {};
  auto [end, ec] = std::to_chars(hex, hex + 16, e.daily->hash, 16);
  (void)ec;
  lines.emplace_back(hex, end);
}

// For a table made for the run, unlinks it and syncs its directory so the removal survives a
// crash. Otherwise cuts the table to its old size, which drops the appended records. It then
// writes the old tail back at the end (size 1000 with a 1-byte tail writes at offset 999),
// rewrites the old header prefix at offset 0, and syncs.
void restore_table(const JournalEntry& e) {
  std::string host = platform::host_path(e.table);
  if (e.made_for_run) {
    int err = platform::unlink_host(host);
    if (err == ENOENT) return;  // never made, or removed already
    if (err != 0) platform::throw_os_error(err, e.table);
    platform::sync_dir(parent_of(host), e.table);
    return;
  }
  int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // Removed since: nothing of the run is left in it.
    if (errno == ENOENT) return;
    platform::throw_os_error(errno, e.table);
  }
  try {
    platform::truncate_fd(fd, static_cast<off_t>(e.size), e.table);
    // read() refuses a tail longer than the size, so this offset never wraps.
    platform::pwrite_full(fd, e.tail.data(), e.tail.size(), static_cast<off_t>(e.size - e.tail.size()), e.table);
    platform::pwrite_full(fd, e.prefix.data(), e.prefix.size(), 0, e.table);
    platform::sync_fd(fd, e.table);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

}  // namespace

RunJournal::RunJournal(std::string xtrn_path) : xtrn_path_(std::move(xtrn_path)) {}

std::string RunJournal::file_name() const { return xtrn_path_ + "qtxexp.jnl"; }

std::optional<JournalEntry> RunJournal::read() const {
  std::string name = file_name();
  // Opened only to tell a missing journal (no entry) apart from one that cannot be opened (an
  // error).
  int fd = ::open(platform::host_path(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    platform::throw_os_error(errno, name);
  }
  ::close(fd);
  std::vector<std::string> lines = platform::read_text_lines(name, kLongestLine);
  // Any file that is not ours fails with code 100, before its content is trusted.
  if (lines.size() < 4 || lines[0] != kTitle) bad_journal(name);
  JournalEntry e;
  if (lines[1] == kCommitted)
    e.phase = JournalEntry::Phase::Committed;
  else if (lines[1] != kAppending)
    bad_journal(name);
  e.table = lines[2];
  // A "new" entry stores no size, prefix or tail, so its daily.txt lines start at index 4; an
  // "existing" entry's start at 7.
  if (lines[3] == kNew) {
    e.made_for_run = true;
    read_daily(lines, 4, e);
    return e;
  }
  if (lines[3] != kExisting || lines.size() < 7) bad_journal(name);
  const std::optional<std::uint64_t> size = number(lines[4]);
  std::optional<std::string> prefix = from_hex(lines[5]), tail = from_hex(lines[6]);
  if (!size || !prefix || !tail || tail->size() > *size) bad_journal(name);
  e.size = *size;
  e.prefix = *prefix;
  e.tail = *tail;
  read_daily(lines, 7, e);
  return e;
}

void RunJournal::write(const JournalEntry& e) {
  // The line order must match what read() parses.
  std::vector<std::string> lines{kTitle, e.phase == JournalEntry::Phase::Committed ? kCommitted : kAppending,
                                 e.table, e.made_for_run ? kNew : kExisting};
  if (!e.made_for_run) {
    lines.push_back(std::to_string(e.size));
    lines.push_back(to_hex(e.prefix));
    lines.push_back(to_hex(e.tail));
  }
  append_daily(e, lines);
  // Flushed and renamed into place: whole or absent after a kill.
  platform::write_text_lines(file_name(), lines);
  // Cached only after the file is in place, so a failed write leaves entry_ as it was before.
  entry_ = e;
}

void RunJournal::begin_new_table(const std::string& table) {
  JournalEntry e;
  e.table = table;
  e.made_for_run = true;
  write(e);
}

void RunJournal::begin_existing_table(const dbase::Table& table) {
  JournalEntry e;
  e.table = table.file_name();
  e.size = table.original_size();
  e.prefix = table.original_prefix();
  e.tail = table.original_tail();
  write(e);
}

void RunJournal::mark_committed(const DailyRead& daily) {
  JournalEntry e = entry_.value();
  e.phase = JournalEntry::Phase::Committed;
  e.daily = daily;
  write(e);
}

void RunJournal::remove() {
  delete_if_present(file_name());
  // The directory is synced so that the removal is durable before the run reports success.
  platform::sync_dir(parent_of(platform::host_path(file_name())), file_name());
  // Cleared, so that a later stop() does nothing.
  entry_.reset();
}

void RunJournal::finish() {
  // With a recorded read, only the part the run stored is removed; without one, daily.txt is
  // deleted whole.
  if (entry_ && entry_->daily)
    consume_daily(xtrn_path_ + "daily.txt", *entry_->daily);
  else
    delete_if_present(xtrn_path_ + "daily.txt");
  delete_if_present(xtrn_path_ + "trans.seq");
  // The deletions reach the disk before the journal that calls for them goes.
  platform::sync_dir(parent_of(platform::host_path(xtrn_path_ + "daily.txt")), xtrn_path_);
  remove();
}

void RunJournal::undo() {
  if (entry_) restore_table(*entry_);
  remove();
}

void RunJournal::stop() {
  // A committed run keeps its journal for the next run to finish forward.
  if (!entry_ || committed()) return;
  undo();
}

void RunJournal::recover(std::ostream& out) {
  // Loaded from disk, because this run has written nothing yet; the caller holds the run lock, so
  // the journal cannot belong to a live run.
  entry_ = read();
  if (!entry_) return;
  if (entry_->phase == JournalEntry::Phase::Committed) {
    out << "Finishing the interrupted run that stored its records in " << entry_->table << '\n';
    finish();
  } else {
    out << "Undoing the interrupted run that was appending to " << entry_->table << '\n';
    undo();
  }
}

}  // namespace qtxexp
