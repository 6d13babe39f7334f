/*
 * Reads DOS text files line by line and replaces whole files through a temporary. TextReader
 * refills one 64 KiB buffer with fill, and next_line takes bytes from it up to an LF, a Ctrl-Z or
 * the end. replace_file follows or refuses a link and picks the permissions, then runs
 * write_replacement and put_replacement, which callers may also run apart.
 */
#include "platform/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/link_target.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/temporary_file.hpp"
#include "platform/undo_on_failure.hpp"

namespace platform {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
constexpr char kCtrlZ = 0x1A;
}  // namespace

TextReader::TextReader(std::string_view dos_name) : name_(dos_name) {
  fd_ = open_regular_or_fail(host_path(dos_name), O_RDONLY, name_);
  buffer_.resize(kBufferSize);
}

bool TextReader::fill() {
  if (eof_) return false;
  pos_ = 0;
  end_ = read_full(fd_.get(), buffer_.data(), buffer_.size(), name_);
  // A read of nothing marks the end, so later calls return false without reading again.
  if (end_ == 0) eof_ = true;
  return end_ > 0;
}

bool TextReader::next_line(std::string& line, std::size_t limit) {
  line.clear();
  bool any = false;
  auto finish = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // With limit 3, "ABC\r\n" collects "ABC\r" and the CR is dropped. "ABCD\r\n" stops collecting
    // at "ABCD" and is cut to "ABC".
    if (line.size() > limit) line.resize(limit);
    return true;
  };
  for (;;) {
    if (pos_ == end_ && !fill()) return any ? finish() : false;
    char c = buffer_[pos_];
    if (c == kCtrlZ) {
      eof_ = true;
      // eof_ is set as well, so fill never reads past the Ctrl-Z.
      end_ = pos_;  // nothing after a Ctrl-Z is read
      return any ? finish() : false;
    }
    ++pos_;
    any = true;
    if (c == '\n') return finish();
    // One byte past the limit is kept, so a CR right at the cut is still
    // recognised as the line's ending.
    if (line.size() <= limit) line += c;
  }
}

std::vector<std::string> read_text_lines(std::string_view dos_name, std::size_t limit) {
  TextReader reader(dos_name);
  std::vector<std::string> lines;
  std::string line;
  while (reader.next_line(line, limit)) lines.push_back(line);
  return lines;
}

std::string join_crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::string write_replacement(const std::string& host, std::string_view bytes, mode_t mode, const std::string& name) {
  // The temporary is made 0600, so no other account can open it while it is written. set_mode then
  // gives it exactly `mode`, whatever the umask.
  ReplacementWriter out(host, 0600, name);
  out.write(bytes);
  out.set_mode(mode);
  return out.finish();
}

void put_replacement(const std::string& temp, const std::string& host, const std::string& name,
                     FolderFlush folder) {
  // Stays armed until the rename succeeds: if rename_host throws, the temporary is unlinked on the
  // way out.
  UndoOnFailure remove_temp([&] { ::unlink(temp.c_str()); });
  rename_host(temp, host, name);
  remove_temp.dismiss();
  // Those of replacements that were killed before their rename go too.
  remove_stale_temporaries(host);
  if (folder == FolderFlush::Now) sync_dir(parent_dir(host), name);
}

mode_t mode_to_keep(const std::string& host, mode_t new_mode) {
  struct stat st {};
  // Masking with 07777 keeps the set-user-ID, set-group-ID and sticky bits along with the
  // permissions. stat follows links, so a link's target decides.
  return ::stat(host.c_str(), &st) == 0 ? st.st_mode & 07777 : new_mode;
}

void replace_file(std::string_view dos_name, std::string_view bytes,
                  std::optional<mode_t> force_mode, mode_t new_mode, AtLink at_link, FolderFlush folder) {
  const std::string name(dos_name);
  std::string host = host_path(dos_name);
  if (at_link == AtLink::Follow)
    host = follow_links(host);
  else
    refuse_link(host, name);
  const std::string temp = write_replacement(host, bytes, force_mode.value_or(mode_to_keep(host, new_mode)), name);
  put_replacement(temp, host, name, folder);
}

void write_text_lines(std::string_view dos_name, const std::vector<std::string>& lines,
                      std::optional<mode_t> force_mode, AtLink at_link) {
  replace_file(dos_name, join_crlf(lines), force_mode, 0644, at_link);
}

}  // namespace platform
