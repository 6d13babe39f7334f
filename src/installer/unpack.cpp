#include "installer/unpack.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "installer/entry_name.hpp"
#include "installer/exit_codes.hpp"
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

// An entry that cannot be unpacked: the others still are, and the
// installation ends with kInstalledWithProblems.
[[noreturn]] void fail_entry(const std::string& why) { throw platform::Failure(why, kInstalledWithProblems); }

// Opens (making it when missing) the folder `name` inside `dir`, never
// through a symbolic link.
UniqueFd open_subfolder(int dir, const std::string& name) {
  std::string found = platform::entry_nocase(dir, name);
  if (found.empty()) {
    found = name;
    if ((!step(platform::io_faults::Op::Create) || ::mkdirat(dir, found.c_str(), 0755) != 0) && errno != EEXIST)
      fail_entry("cannot make the folder " + name + ": " + std::strerror(errno));
  }
  UniqueFd sub(::openat(dir, found.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!sub.valid()) {
    struct stat st {};
    if (::fstatat(dir, found.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
      fail_entry("a name that passes through the symbolic link " + found);
    fail_entry("cannot open the folder " + found + ": " + std::strerror(errno));
  }
  return sub;
}

// Closes what libzip opened, whatever way the scope is left.
struct ZipDiscard {
  void operator()(zip_t* za) const { zip_discard(za); }  // read only: nothing to write back
};
struct ZipFileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;
using ZipEntryStream = std::unique_ptr<zip_file_t, ZipFileClose>;

// Writes the entry's bytes into a new file beside `name` in `dir` and
// renames it over `name`. When anything fails, the half-written file is
// removed and the reason thrown (fail_entry).
void extract_file(zip_t* za, zip_uint64_t index, int dir, const std::string& name) {
  std::string target = platform::entry_nocase(dir, name);
  if (target.empty()) target = name;
  struct stat st {};
  if (::fstatat(dir, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
    fail_entry("a folder of that name is in the way");

  try {
    // A link already at the name is replaced by the rename, never written
    // through.
    platform::ReplacementWriter out(target, 0644, name, dir);
    const ZipEntryStream in(zip_fopen_index(za, index, 0));
    if (!in) fail_entry(zip_error_strerror(zip_get_error(za)));
    char block[65536];
    for (;;) {
      const zip_int64_t n = zip_fread(in.get(), block, sizeof block);
      if (n < 0) fail_entry(zip_error_strerror(zip_file_get_error(in.get())));
      if (n == 0) break;
      out.write({block, static_cast<std::size_t>(n)});
    }
    out.put();
  } catch (const platform::RuntimeError& e) {
    fail_entry(std::string("cannot write: ") + std::strerror(e.exit_code()));
  }
  // The new name survives a power cut once its folder is flushed too.
  if (step(platform::io_faults::Op::Sync)) ::fsync(dir);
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
    EntryPath path;
    try {
      path = split_entry(name);
    } catch (const platform::Failure&) {
      continue;  // skipped when unpacking
    }
    std::string joined;
    for (const std::string& part : path.parts) joined += (joined.empty() ? "" : "/") + part;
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
  ZipArchive opened(zip_open(host.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  // The check refuses two entries of one name without saying which: the
  // archive is opened again only to name it.
  const bool duplicate = !opened && code == ZIP_ER_EXISTS;
  if (duplicate) opened.reset(zip_open(host.c_str(), ZIP_RDONLY, &code));
  if (!opened) {
    problem("cannot unpack: " + open_error(code));
    return;
  }
  zip_t* za = opened.get();
  if (std::optional<std::string> clash = name_clash(za); clash || duplicate) {
    problem(clash ? *clash : "cannot unpack: " + open_error(ZIP_ER_EXISTS));
    return;
  }
  const UniqueFd root(::open(platform::host_path(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.valid()) {
    problem("cannot unpack into " + std::string(folder) + ": " + std::strerror(errno));
    return;
  }

  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(za, index, ZIP_FL_ENC_RAW);
    const std::string name = raw ? raw : "";

    // An entry refused, or one whose folder cannot be reached, is skipped.
    EntryPath path;
    UniqueFd dir;
    int at = root.get();
    try {
      path = split_entry(name);
      if (is_symlink_entry(za, index)) fail_entry("a symbolic link");
      const std::size_t folders = path.folder ? path.parts.size() : path.parts.size() - 1;
      for (std::size_t k = 0; k < folders; ++k) {
        dir = open_subfolder(at, path.parts[k]);
        at = dir.get();
      }
    } catch (const platform::Failure& e) {
      problem(name + ": skipped, " + e.what());
      continue;
    }
    if (path.folder) continue;
    try {
      extract_file(za, index, at, path.parts.back());
    } catch (const platform::Failure& e) {
      problem(name + ": " + e.what());
    }
  }
}

}  // namespace installer
