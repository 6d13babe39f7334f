#include "qtxexp/run_journal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "dbase/table.hpp"
#include "ledger/ledger_file.hpp"
#include "qtxexp/export_stopped.hpp"
#include "qtxexp/set_aside.hpp"
#include "qtxexp/table_name.hpp"
#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/files.hpp"
#include "platform/link_target.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text_file.hpp"
#include "platform/unique_fd.hpp"

namespace qtxexp {

namespace {

// The title names the format: a journal of the first format (which
// consumed daily.txt in place) is not taken for one of this. One of the
// second is: it differs only in carrying no daily.seq, which its run had
// advanced before it stored.
constexpr const char* kTitle = "QTXEXP run journal 3";
constexpr const char* kTitleWithoutSequence = "QTXEXP run journal 2";
constexpr const char* kAppending = "appending";
constexpr const char* kCommitted = "committed";
constexpr const char* kNew = "new";
constexpr const char* kExisting = "existing";
constexpr std::string_view kLedger = "ledger ";
// The tail is at most a record long, in hex.
constexpr std::size_t kLongestLine = 1 << 17;
// The header bytes the journal keeps.
constexpr std::size_t kLongestPrefix = 32;
// A journal that is not one of ours, as DOS reports a bad file.
constexpr int kInvalidFileFormat = 100;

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
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (ec != std::errc() || end != text.data() + i + 2) return std::nullopt;
    out += static_cast<char>(value);
  }
  return out;
}

template <typename Number>
std::optional<Number> number(const std::string& text) {
  Number value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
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

// The journal is outside input: it never has a file extended or written
// through a link.
[[noreturn]] void refuse_journal(const std::string& journal, const std::string& why) {
  throw ExportStopped(
      "The run journal " + journal + " " + why + "; nothing was done. Look at the journal, then delete it.",
      kExitJournalRefused);
}

void restore_table(const JournalEntry& e, const std::string& journal) {
  std::string host = platform::host_path(e.table);
  if (e.made_for_run) {
    int err = platform::unlink_host(host);
    if (err == ENOENT) return;  // never made, or removed already
    if (err != 0) platform::throw_os_error(err, e.table);
    platform::sync_dir(parent_of(host), e.table);
    return;
  }
  // Removed since: nothing of the run is left in it.
  if (!platform::file_exists(e.table)) return;
  platform::UniqueFd fd = platform::open_regular_no_link(host, O_RDWR, e.table);
  // A run only makes a table longer: one shorter than it was is not the
  // table the journal describes.
  const std::uint64_t size = platform::file_size(fd.get(), e.table);
  if (size < e.size)
    refuse_journal(journal, "says " + e.table + " held " + std::to_string(e.size) + " bytes, but it holds " +
                                std::to_string(size));
  platform::truncate_fd(fd.get(), static_cast<off_t>(e.size), e.table);
  platform::pwrite_full(fd.get(), e.tail.data(), e.tail.size(), static_cast<off_t>(e.size - e.tail.size()), e.table);
  platform::pwrite_full(fd.get(), e.prefix.data(), e.prefix.size(), 0, e.table);
  platform::sync_fd(fd.get(), e.table);
}

}  // namespace

std::optional<JournalEntry> parse_run_journal(const std::vector<std::string>& lines) {
  if (lines.size() < 4 || (lines[0] != kTitle && lines[0] != kTitleWithoutSequence)) return std::nullopt;
  JournalEntry e;
  if (lines[1] == kCommitted)
    e.phase = JournalEntry::Phase::Committed;
  else if (lines[1] != kAppending)
    return std::nullopt;
  e.table = lines[2];
  std::size_t at = 4;
  if (lines[3] == kNew) {
    e.made_for_run = true;
  } else {
    if (lines[3] != kExisting || lines.size() < 7) return std::nullopt;
    const auto size = number<std::uint64_t>(lines[4]);
    std::optional<std::string> prefix = from_hex(lines[5]), tail = from_hex(lines[6]);
    if (!size || !prefix || !tail || tail->size() > *size || prefix->size() > kLongestPrefix ||
        prefix->size() > *size)
      return std::nullopt;
    e.size = *size;
    e.prefix = std::move(*prefix);
    e.tail = std::move(*tail);
    at = 7;
  }
  if (e.phase == JournalEntry::Phase::Committed) {
    if (lines.size() < at + 2) return std::nullopt;
    const auto count = number<std::uint32_t>(lines[at]);
    const auto from = number<std::uint64_t>(lines[at + 1]);
    if (!count || !from) return std::nullopt;
    e.set_aside = *count;
    e.set_aside_from = *from;
    at += 2;
    if (lines[0] == kTitle) {
      if (lines.size() < at + 2) return std::nullopt;
      const auto last = number<int>(lines[at]);
      if (!last) return std::nullopt;
      e.sequence = DaySequence{*last, lines[at + 1]};
      if (!is_day_sequence(*e.sequence)) return std::nullopt;
      at += 2;
    }
  }
  // The ledger's length comes last; a journal of a run that kept no ledger
  // has none.
  if (lines.size() == at + 1 && lines[at].rfind(kLedger, 0) == 0) {
    e.ledger_size = number<std::uint64_t>(lines[at].substr(kLedger.size()));
    if (!e.ledger_size) return std::nullopt;
    ++at;
  }
  if (lines.size() != at) return std::nullopt;
  return e;
}

std::vector<std::string> run_journal_lines(const JournalEntry& e) {
  // A committed entry without daily.seq is one of the second format.
  const bool committed = e.phase == JournalEntry::Phase::Committed;
  std::vector<std::string> lines{committed && !e.sequence ? kTitleWithoutSequence : kTitle,
                                 committed ? kCommitted : kAppending, e.table, e.made_for_run ? kNew : kExisting};
  if (!e.made_for_run) {
    lines.push_back(std::to_string(e.size));
    lines.push_back(to_hex(e.prefix));
    lines.push_back(to_hex(e.tail));
  }
  if (committed) {
    lines.push_back(std::to_string(e.set_aside));
    lines.push_back(std::to_string(e.set_aside_from));
  }
  if (committed && e.sequence) {
    lines.push_back(std::to_string(e.sequence->number));
    lines.push_back(e.sequence->date);
  }
  if (e.ledger_size) lines.push_back(std::string(kLedger) + std::to_string(*e.ledger_size));
  return lines;
}

std::string daily_aside_name(const std::string& xtrn_path) { return xtrn_path + "daily.run"; }

RunJournal::RunJournal(ctlfiles::ExportSettings settings, std::string ledger)
    : settings_(std::move(settings)), ledger_(std::move(ledger)) {}

std::string RunJournal::file_name() const { return settings_.xtrn_path + "qtxexp.jnl"; }

std::optional<JournalEntry> RunJournal::read() const {
  std::string name = file_name();
  const std::string host = platform::host_path(name);
  struct stat st {};
  if (::lstat(host.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;
  // Never through a link, which would make any file the journal.
  platform::open_regular_no_link(host, O_RDONLY, name);
  std::optional<JournalEntry> e = parse_run_journal(platform::read_text_lines(name, kLongestLine));
  if (!e) throw platform::RuntimeError(kInvalidFileFormat, name, "Invalid file format");
  return e;
}

void RunJournal::write(JournalEntry e) {
  // Noted once, as the run begins: the length its own lines are cut back to.
  if (!ledger_.empty() && !entry_) e.ledger_size = ledger::ledger_size(ledger_);
  // Flushed and renamed into place: whole or absent after a kill. It holds
  // a table's header bytes, and only the owner needs them.
  platform::write_text_lines(file_name(), run_journal_lines(e), 0600, platform::AtLink::Refuse);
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

void RunJournal::mark_committed(std::uint32_t set_aside, const DaySequence& sequence) {
  JournalEntry e = entry_.value();
  e.phase = JournalEntry::Phase::Committed;
  e.set_aside = set_aside;
  e.set_aside_from = set_aside > 0 ? set_aside_size(set_aside_name(settings_.xtrn_path)) : 0;
  e.sequence = sequence;
  write(e);
}

void RunJournal::remove() {
  delete_if_present(file_name());
  platform::sync_dir(parent_of(platform::host_path(file_name())), file_name());
  entry_.reset();
}

void RunJournal::finish() {
  const std::string& qtx = settings_.xtrn_path;
  const std::string aside = daily_aside_name(qtx);
  // The same numbers again when an earlier finish wrote them already. Its
  // new name is flushed with the deletions below, in the same folder.
  if (entry_ && entry_->sequence) write_sequence(settings_, *entry_->sequence, platform::FolderFlush::ByCaller);
  // Without daily.run an earlier finish set the lines aside already.
  if (entry_ && entry_->set_aside > 0 && platform::file_exists(aside))
    set_aside_lines(aside, set_aside_name(qtx), entry_->set_aside_from);
  delete_if_present(aside);
  delete_if_present(qtx + "trans.seq");
  // daily.seq's new name, daily.bad when it is new, and the deletions reach
  // the disk before the journal that calls for them goes: a journal gone
  // while daily.run is still there would have the day exported twice.
  platform::sync_dir(parent_of(platform::host_path(aside)), qtx);
  remove();
}

void RunJournal::undo() {
  if (entry_) restore_table(*entry_, file_name());
  if (entry_ && entry_->ledger_size && !ledger_.empty()) ledger::cut_ledger_back(ledger_, *entry_->ledger_size);
  remove();
}

void RunJournal::stop() {
  if (!entry_ || committed()) return;
  undo();
}

void RunJournal::recover(std::ostream& out) {
  std::optional<JournalEntry> e = read();
  if (!e) return;
  if (!is_table_of(settings_, e->table))
    refuse_journal(file_name(),
                   "names " + e->table + ", which is not a table this run can make in " + settings_.dbf_path);
  if (platform::is_link(platform::host_path(e->table)))
    refuse_journal(file_name(), "names " + e->table + ", which is a symbolic link");
  const std::string bad = set_aside_name(settings_.xtrn_path);
  if (e->phase == JournalEntry::Phase::Committed && e->set_aside > 0 &&
      platform::file_exists(daily_aside_name(settings_.xtrn_path)) && e->set_aside_from > set_aside_size(bad))
    refuse_journal(file_name(), "says " + bad + " held " + std::to_string(e->set_aside_from) +
                                    " bytes, more than it holds");
  entry_ = std::move(e);
  if (entry_->phase == JournalEntry::Phase::Committed) {
    out << "Finishing the interrupted run that stored its records in " << entry_->table << '\n';
    finish();
  } else {
    out << "Undoing the interrupted run that was appending to " << entry_->table << '\n';
    undo();
  }
}

}  // namespace qtxexp
