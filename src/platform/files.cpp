/*
 * Carries out DOS file and folder commands on host paths, each name going through host_path first,
 * with failures raised as RuntimeError naming the DOS name. copy_file streams into a
 * ReplacementWriter that put_replacement renames over the target, so the target changes only once
 * the copy is whole. read_file reads into a buffer sized from fstat.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos_path.hpp"
#include "platform/fd_io.hpp"
#include "platform/io_faults.hpp"
#include "platform/open_regular.hpp"
#include "platform/runtime_error.hpp"
#include "platform/temporary_file.hpp"
#include "platform/text_file.hpp"
#include "platform/unique_fd.hpp"

namespace platform {

namespace {
bool is_pattern(std::string_view name) {
  return name.find('?') != std::string_view::npos || name.find('*') != std::string_view::npos;
}
}  // namespace

bool file_exists(std::string_view dos_name) {
  // The pattern check comes before host_path, so "*.DBF" is never looked up, even if a file really
  // has that name.
  if (dos_name.empty() || is_pattern(dos_name)) return false;
  struct stat st {};
  return ::stat(host_path(dos_name).c_str(), &st) == 0;
}

bool is_directory(std::string_view dos_name) {
  if (dos_name.empty() || is_pattern(dos_name)) return false;
  struct stat st {};
  return ::stat(host_path(dos_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void make_dir(std::string_view dos_name, unsigned mode) {
  if (::mkdir(host_path(dos_name).c_str(), static_cast<mode_t>(mode)) != 0) throw_os_error(errno, std::string(dos_name));
}

void make_folder_if_missing(std::string_view dos_name, unsigned mode) {
  // A folder made by another process between this check and mkdir gives EEXIST, which counts as
  // success.
  if (file_exists(dos_name)) return;
  if (::mkdir(host_path(dos_name).c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
    throw_os_error(errno, std::string(dos_name));
}

void change_dir(std::string_view dos_name) {
  if (::chdir(host_path(dos_name).c_str()) != 0) throw_os_error(errno, std::string(dos_name));
}

void delete_file(std::string_view dos_name) {
  if (::unlink(host_path(dos_name).c_str()) != 0) throw_os_error(errno, std::string(dos_name));
}

void delete_file_best_effort(std::string_view dos_name) noexcept {
  try {
    ::unlink(host_path(dos_name).c_str());
  } catch (...) {  // a path that cannot even be built names no file to remove
  }
}

void copy_file(std::string_view from_dos, std::string_view to_dos) {
  const std::string from(from_dos), to(to_dos);
  const UniqueFd in = open_regular_or_fail(host_path(from_dos), O_RDONLY, from);
  // Written beside the target and renamed over its name: a link standing
  // there is replaced, never written through.
  const std::string to_host = host_path(to_dos);
  struct stat from_st {}, to_st {};
  // lstat, so a link at the target is neither followed nor counted as a file: the copy then gets
  // 0644 and replaces the link.
  const bool target_is_file = ::lstat(to_host.c_str(), &to_st) == 0 && S_ISREG(to_st.st_mode);
  // The source under another spelling of its name: a copy onto itself is
  // a mistake of the caller's.
  if (target_is_file && ::fstat(in.get(), &from_st) == 0 && from_st.st_dev == to_st.st_dev &&
      from_st.st_ino == to_st.st_ino)
    throw_os_error(EINVAL, to);
  // Masking with 07777 keeps the permission and set-id bits and drops the file-type bits of
  // st_mode.
  const mode_t mode = target_is_file ? to_st.st_mode & 07777 : 0644;
  ReplacementWriter out(to_host, 0600, to);
  char block[2048];
  for (;;) {
    const std::size_t n = read_full(in.get(), block, sizeof block, from);
    if (n > 0) out.write({block, n});
    // read_full comes back short only at the end of the file, so a short block is the last. A file
    // that is an exact multiple of 2048 bytes ends with one empty read.
    if (n < sizeof block) break;
  }
  out.set_mode(mode);
  put_replacement(out.finish(), to_host, to);
}

std::string read_file(std::string_view dos_name) {
  std::string name(dos_name);
  const UniqueFd fd = open_regular_or_fail(host_path(dos_name), O_RDONLY, name);
  std::string data;
  // Read straight into a buffer of its size; whatever it has grown by
  // since is read on below.
  struct stat st{};
  if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) {
    data.resize(static_cast<std::size_t>(st.st_size));
    const std::size_t got = read_full(fd.get(), data.data(), data.size(), name);
    data.resize(got);
    // A read shorter than the size means the file shrank, so the end has been reached. Otherwise
    // the loop below picks up anything appended since fstat.
    if (got < static_cast<std::size_t>(st.st_size)) return data;
  }
  char block[65536];
  for (;;) {
    std::size_t n = read_full(fd.get(), block, sizeof block, name);
    data.append(block, n);
    if (n < sizeof block) break;
  }
  return data;
}

std::string current_dir() {
  std::vector<char> buf(4096);
  // When getcwd fails, for example on a path longer than 4096 bytes, the result is ".".
  if (::getcwd(buf.data(), buf.size()) == nullptr) return ".";
  return buf.data();
}

}  // namespace platform
