#pragma once
// Temporary files, written beside the file they are to replace and renamed
// over it. A temporary is made new, under a name nobody can predict (as
// mkstemp makes one), and never through a symbolic link: in a folder that
// another account can write, a link planted under a name known in advance
// would have the next run write through it wherever it points.
#include <fcntl.h>
#include <sys/types.h>

#include <string>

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

// Removes the temporaries of the file at host path `host` that replacements
// killed before their rename left behind. Best effort: never throws.
void remove_stale_temporaries(const std::string& host) noexcept;

}  // namespace platform
