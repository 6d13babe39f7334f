#include "platform/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/runtime_error.hpp"

namespace platform {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
constexpr char kCtrlZ = 0x1A;
}  // namespace

TextReader::TextReader(std::string_view dos_name) : name_(dos_name) {
  std::string host = host_path(dos_name);
  fd_ = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw_os_error(errno, name_);
  buffer_.resize(kBufferSize);
}

TextReader::~TextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextReader::fill() {
  if (eof_) return false;
  pos_ = 0;
  end_ = read_full(fd_, buffer_.data(), buffer_.size(), name_);
  if (end_ == 0) eof_ = true;
  return end_ > 0;
}

bool TextReader::next_line(std::string& line, std::size_t limit) {
  line.clear();
  bool any = false;
  auto finish = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > limit) line.resize(limit);
    return true;
  };
  for (;;) {
    if (pos_ == end_ && !fill()) return any ? finish() : false;
    char c = buffer_[pos_];
    if (c == kCtrlZ) {
      eof_ = true;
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

namespace {

// The file a name finally refers to: a symbolic link is followed (a chain of
// them too, even one that ends at a file not made yet), so replacing a
// shared file keeps it shared instead of putting a copy in the link's place.
std::string follow_links(std::string host) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
    ssize_t n = ::readlink(host.c_str(), target.data(), target.size());
    if (n < 0) return host;
    target.resize(static_cast<std::size_t>(n));
    if (!target.empty() && target[0] != '/') {
      std::size_t slash = host.rfind('/');
      if (slash != std::string::npos) target = host.substr(0, slash + 1) + target;
    }
    host = target;
  }
  return host;
}

std::string parent_dir(const std::string& host) {
  std::size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

}  // namespace

void replace_file(std::string_view dos_name, std::string_view bytes,
                  std::optional<mode_t> force_mode, mode_t new_mode) {
  std::string name(dos_name);
  std::string host = follow_links(host_path(dos_name));
  mode_t mode = new_mode;
  struct stat st {};
  if (::stat(host.c_str(), &st) == 0) mode = st.st_mode & 07777;
  if (force_mode) mode = *force_mode;

  std::string temp = host + ".korvtmp";
  int fd = create_file(temp, O_WRONLY | O_TRUNC, 0600, name);
  try {
    write_full(fd, bytes.data(), bytes.size(), name);
    if (::fchmod(fd, mode) != 0) throw_os_error(errno, name);
    sync_fd(fd, name);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw_os_error(err, name);
  }
  try {
    rename_host(temp, host, name);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  sync_dir(parent_dir(host), name);
}

void write_text_lines(std::string_view dos_name, const std::vector<std::string>& lines,
                      std::optional<mode_t> force_mode) {
  replace_file(dos_name, join_crlf(lines), force_mode);
}

}  // namespace platform
