#pragma once
// Temporary files, written beside the file they are to replace and renamed
// over it. A temporary is made new, under a name nobody can predict (as
// mkstemp makes one), and never through a symbolic link: in a folder that
// another account can write, a link planted under a name known in advance
// would have the next run write through it wherever it points.
#include <fcntl.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/unique_fd.hpp"

namespace platform {

// What every temporary's name ends in.
inline constexpr const char* kTemporaryEnding = ".korvtmp";

struct Temporary {
  UniqueFd fd;        // open for reading and writing, empty
  std::string path;   // `path` given + "." + random letters + kTemporaryEnding
};

// A new, empty temporary beside `path` (a host path, or one relative to the
// folder `dir`), made with O_EXCL and O_NOFOLLOW and `mode`; one step of
// the file seam. A RuntimeError naming `name` when it cannot be made.
Temporary create_temporary_beside(const std::string& path, mode_t mode, const std::string& name,
                                  int dir = AT_FDCWD);

// The new content of a file, written into a temporary beside it. The
// temporary is removed when the writer goes before it was finished or put
// in place: by an exception or an early return. Failures are RuntimeErrors
// naming `name`.
class ReplacementWriter {
 public:
  // A new temporary beside `path` (a host path, or one relative to the
  // folder `dir`), made with `mode` less the umask.
  ReplacementWriter(const std::string& path, mode_t mode, const std::string& name, int dir = AT_FDCWD);
  ~ReplacementWriter();
  ReplacementWriter(const ReplacementWriter&) = delete;
  ReplacementWriter& operator=(const ReplacementWriter&) = delete;

  // One write step of the file seam.
  void write(std::string_view bytes);
  // Gives the temporary exactly `mode`, whatever the umask.
  void set_mode(mode_t mode);
  // Flushes and closes the temporary and hands it over: its path, for the
  // caller to rename over the file (put_replacement) or remove.
  std::string finish();
  // Flushes and closes the temporary and renames it over the file: the
  // file is replaced whole, or it stays as it was and the temporary goes.
  void put();

 private:
  void flush_and_close();

  Temporary temp_;
  std::string path_;
  std::string name_;
  int dir_;
  bool done_ = false;
};

// Removes the temporaries of the file at host path `host` that replacements
// killed before their rename left behind. Best effort: never throws.
void remove_stale_temporaries(const std::string& host) noexcept;

}  // namespace platform
