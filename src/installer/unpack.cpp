#include "installer/unpack.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "installer/entry_name.hpp"
#include "platform/dir_entries.hpp"
#include "platform/dos_path.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "platform/temporary_file.hpp"
#include "platform/text.hpp"
#include "platform/unique_fd.hpp"

namespace installer {

namespace {

using platform::UniqueFd;

// Each step that changes what is stored passes the file layer's test seam,
// which may fail it (errno set) or end the process there.
bool step(platform::io_faults::Op op) {
  switch (platform::io_faults::next(op)) {
    case platform::io_faults::Verdict::Proceed: return true;
    case platform::io_faults::Verdict::Fail: return false;
    case platform::io_faults::Verdict::Crash: platform::io_faults::crash_now();
  }
  return false;
}

bool is_symlink_entry(zip_t* za, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) < 0) return false;
  return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Opens (making it when missing) the folder `name` inside `dir`, never
// through a symbolic link.
UniqueFd open_subfolder(int dir, const std::string& name, std::string& why) {
  std::string found = platform::entry_nocase(dir, name);
  if (found.empty()) {
    found = name;
    if ((!step(platform::io_faults::Op::Create) || ::mkdirat(dir, found.c_str(), 0755) != 0) &&
        errno != EEXIST) {
      why = "cannot make the folder " + name + ": " + std::strerror(errno);
      return UniqueFd();
    }
  }
  UniqueFd sub(::openat(dir, found.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!sub.valid()) {
    struct stat st {};
    if (::fstatat(dir, found.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
      why = "a name that passes through the symbolic link " + found;
    else
      why = "cannot open the folder " + found + ": " + std::strerror(errno);
  }
  return sub;
}

bool write_all(int fd, const char* data, std::size_t size) {
  if (!step(platform::io_faults::Op::Write)) return false;
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the entry's bytes into a new file beside `name` in `dir` and
// renames it over `name`. False with the reason when anything fails; the
// half-written file is then removed.
bool extract_file(zip_t* za, zip_uint64_t index, int dir, const std::string& name, std::string& why) {
  std::string target = platform::entry_nocase(dir, name);
  if (target.empty()) target = name;
  struct stat st {};
  if (::fstatat(dir, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
    why = "a folder of that name is in the way";
    return false;
  }

  // A link already at the name is replaced by the rename, never written
  // through.
  platform::Temporary made;
  try {
    made = platform::create_temporary_beside(target, 0644, name, dir);
  } catch (const platform::RuntimeError& e) {
    why = std::string("cannot write: ") + std::strerror(e.exit_code());
    return false;
  }
  const std::string& temp = made.path;
  UniqueFd& out = made.fd;

  bool ok = true;
  zip_file_t* in = zip_fopen_index(za, index, 0);
  if (in == nullptr) {
    why = zip_error_strerror(zip_get_error(za));
    ok = false;
  }
  char block[65536];
  while (ok) {
    zip_int64_t n = zip_fread(in, block, sizeof block);
    if (n < 0) {
      why = zip_error_strerror(zip_file_get_error(in));
      ok = false;
    } else if (n == 0) {
      break;
    } else if (!write_all(out.get(), block, static_cast<std::size_t>(n))) {
      why = std::string("cannot write: ") + std::strerror(errno);
      ok = false;
    }
  }
  if (in != nullptr) zip_fclose(in);
  if (ok && (!step(platform::io_faults::Op::Sync) || ::fsync(out.get()) != 0)) {
    why = std::string("cannot write: ") + std::strerror(errno);
    ok = false;
  }
  const int closed = ::close(out.release());
  if (ok && closed != 0) {
    why = std::string("cannot write: ") + std::strerror(errno);
    ok = false;
  }
  if (ok && (!step(platform::io_faults::Op::Rename) ||
             ::renameat(dir, temp.c_str(), dir, target.c_str()) != 0)) {
    why = std::string("cannot write: ") + std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    ::unlinkat(dir, temp.c_str(), 0);
    return false;
  }
  // The new name survives a power cut once its folder is flushed too.
  if (step(platform::io_faults::Op::Sync)) ::fsync(dir);
  return true;
}

// Two entries that land on one file, where names are found without regard
// to letter case: the second would silently overwrite the first. The
// problem naming the second, or nothing.
std::optional<std::string> name_clash(zip_t* za) {
  std::map<std::string, std::string> seen;  // by the upper case of its path: the path
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    const std::string name = raw ? raw : "";
    std::string why;
    const std::optional<EntryPath> path = split_entry(name, why);
    if (!path) continue;  // skipped when unpacking
    std::string joined;
    for (const std::string& part : path->parts) joined += (joined.empty() ? "" : "/") + part;
    const auto [at, added] = seen.emplace(platform::upcase(joined), joined);
    if (added) continue;
    return name + ": refused, " +
           (at->second == joined ? std::string("a second entry of that name")
                                 : "the same name as " + at->second + " but for letter case") +
           "; nothing was unpacked";
  }
  return std::nullopt;
}

std::string open_error(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  return reason;
}

}  // namespace

void unpack_archive(std::string_view archive, std::string_view folder, Problems& problems) {
  const std::string shown(archive);
  auto problem = [&](const std::string& line) { problems.push_back(shown + ": " + line); };

  const std::string host = platform::host_path(archive);
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) {
    problem(std::string("cannot unpack: ") + std::strerror(errno));
    return;
  }
  int code = 0;
  zip_t* za = zip_open(host.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  // The check refuses two entries of one name without saying which: the
  // archive is opened again only to name it.
  const bool duplicate = za == nullptr && code == ZIP_ER_EXISTS;
  if (duplicate) za = zip_open(host.c_str(), ZIP_RDONLY, &code);
  if (za == nullptr) {
    problem("cannot unpack: " + open_error(code));
    return;
  }
  if (std::optional<std::string> clash = name_clash(za); clash || duplicate) {
    problem(clash ? *clash : "cannot unpack: " + open_error(ZIP_ER_EXISTS));
    zip_discard(za);
    return;
  }
  UniqueFd root(::open(platform::host_path(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.valid()) {
    problem("cannot unpack into " + std::string(folder) + ": " + std::strerror(errno));
    zip_discard(za);
    return;
  }

  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(za, index, ZIP_FL_ENC_RAW);
    const std::string name = raw ? raw : "";
    auto skipped = [&](const std::string& why) { problem(name + ": skipped, " + why); };

    std::string why;
    std::optional<EntryPath> path = split_entry(name, why);
    if (!path) {
      skipped(why);
      continue;
    }
    if (is_symlink_entry(za, index)) {
      skipped("a symbolic link");
      continue;
    }
    const std::size_t folders = path->folder ? path->parts.size() : path->parts.size() - 1;
    UniqueFd dir;
    int at = root.get();
    bool reached = true;
    for (std::size_t k = 0; k < folders; ++k) {
      UniqueFd sub = open_subfolder(at, path->parts[k], why);
      if (!sub.valid()) {
        reached = false;
        break;
      }
      dir = std::move(sub);
      at = dir.get();
    }
    if (!reached) {
      skipped(why);
      continue;
    }
    if (path->folder) continue;
    if (!extract_file(za, index, at, path->parts.back(), why)) problem(name + ": " + why);
  }
  zip_discard(za);  // read only: nothing to write back
}

}  // namespace installer
