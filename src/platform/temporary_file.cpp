/*
 * Makes temporaries under unpredictable names beside a file, writes the replacement into one, and
 * then either renames it over the file or hands its path on. create_temporary_beside draws names
 * from random_letters, and ReplacementWriter holds the Temporary it returns, removing it unless
 * finish or put succeeded. remove_stale_temporaries finds leftovers of the same file by the exact
 * name shape that is_temporary_of checks.
 */
#include "platform/temporary_file.hpp"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>

#include "platform/fd_io.hpp"
#include "platform/link_target.hpp"
#include "platform/runtime_error.hpp"
#include "platform/unique_dir.hpp"

namespace platform {

namespace {

// 32 letters, so each random byte gives 5 bits: 60 bits a name.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz234567";
constexpr std::size_t kRandomLetters = 12;

// Bytes come from getrandom, which is retried on EINTR and on short reads. Any other failure falls
// back to std::random_device for the whole name.
std::string random_letters() {
  unsigned char bytes[kRandomLetters];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      // No getrandom (an old kernel): the library's own source.
      std::random_device source;
      for (unsigned char& b : bytes) b = static_cast<unsigned char>(source());
      got = sizeof bytes;
    }
  }
  std::string out;
  // 256 is a multiple of 32, so b % 32 picks each letter equally often.
  for (unsigned char b : bytes) out += kLetters[b % kLetters.size()];
  return out;
}

// A name `base` + "." + random letters + kTemporaryEnding.
bool is_temporary_of(std::string_view entry, std::string_view base) {
  const std::string_view ending = kTemporaryEnding;
  // For the base "qtx.ctl", a match is exactly 7 + 1 + 12 + 8 = 28 bytes long, such as
  // "qtx.ctl.abcdefghijkl.korvtmp".
  if (entry.size() != base.size() + 1 + kRandomLetters + ending.size()) return false;
  if (entry.substr(0, base.size()) != base || entry[base.size()] != '.') return false;
  if (entry.substr(entry.size() - ending.size()) != ending) return false;
  return entry.substr(base.size() + 1, kRandomLetters).find_first_not_of(kLetters) == std::string_view::npos;
}

}  // namespace

Temporary create_temporary_beside(const std::string& path, mode_t mode, const std::string& name, int dir) {
  // A name already taken (a chance of one in 2^60) is drawn again.
  for (int attempt = 0;; ++attempt) {
    Temporary temp;
    temp.path = path + "." + random_letters() + kTemporaryEnding;
    try {
      temp.fd = create_file(temp.path, O_RDWR | O_EXCL, mode, name, dir);
      return temp;
    } catch (const RuntimeError& e) {
      // Any error whose code is not EEXIST is rethrown at once. EEXIST draws a new name, and the
      // collision at attempt 8 (the ninth try) is rethrown.
      if (e.exit_code() != EEXIST || attempt >= 8) throw;
    }
  }
}

ReplacementWriter::ReplacementWriter(const std::string& path, mode_t mode, const std::string& name, int dir)
    : temp_(create_temporary_beside(path, mode, name, dir)), path_(path), name_(name), dir_(dir) {}

ReplacementWriter::~ReplacementWriter() {
  // Runs when the writer goes before finish or put succeeded, so a failed flush, close or rename
  // leaves no temporary behind.
  if (!done_) ::unlinkat(dir_, temp_.path.c_str(), 0);
}

void ReplacementWriter::write(std::string_view bytes) { write_full(temp_.fd.get(), bytes.data(), bytes.size(), name_); }

void ReplacementWriter::set_mode(mode_t mode) {
  if (::fchmod(temp_.fd.get(), mode) != 0) throw_os_error(errno, name_);
}

void ReplacementWriter::flush_and_close() {
  sync_fd(temp_.fd.get(), name_);
  if (const int err = temp_.fd.close(); err != 0) throw_os_error(err, name_);
}

std::string ReplacementWriter::finish() {
  flush_and_close();
  // Set only after the flush and close succeeded. From here the caller owns the temporary at the
  // returned path.
  done_ = true;
  return temp_.path;
}

void ReplacementWriter::put() {
  flush_and_close();
  rename_host(temp_.path, path_, name_, dir_);
  done_ = true;
}

void remove_stale_temporaries(const std::string& host) noexcept {
  const std::string folder = parent_dir(host);
  const std::size_t slash = host.rfind('/');
  const std::string base = slash == std::string::npos ? host : host.substr(slash + 1);
  // A folder that cannot be opened is skipped silently, since this function must not throw.
  const UniqueDir d = open_dir(folder);
  if (!d.valid()) return;
  // Unlinking removes the entry itself, a link among them too: nothing is
  // followed.
  while (const dirent* e = ::readdir(d.get()))
    if (is_temporary_of(e->d_name, base)) ::unlinkat(::dirfd(d.get()), e->d_name, 0);
}

}  // namespace platform
