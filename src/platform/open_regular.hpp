#pragma once
// Opening a file that must be a plain file. A FIFO in its place would hold
// a blocking open (or the first read) until some writer comes, which may be
// never; a device may never end. Such a file is refused at once instead.
#include <fcntl.h>
#include <sys/types.h>

#include <string>

#include "platform/unique_fd.hpp"

namespace platform {

// The descriptor of the regular file at `path` (a host path, or one
// relative to the folder `dir`), opened with `flags` (O_RDONLY, O_WRONLY or
// O_RDWR, perhaps O_CREAT with `mode`; close-on-exec is added). Nothing
// waits: the open itself does not block, and the type is taken from the
// descriptor, so a file swapped in between cannot slip through. None
// (errno set) when it cannot be opened: EISDIR for a directory, EINVAL for
// anything else that is not a regular file.
UniqueFd open_regular(const std::string& path, int flags, mode_t mode = 0, int dir = AT_FDCWD);

// The same, a RuntimeError naming `name` on failure ("Not a regular file",
// code 22, for a FIFO or a device).
UniqueFd open_regular_or_fail(const std::string& host, int flags, const std::string& name);

// The file at `path` itself, never the target of a symbolic link there
// (O_NOFOLLOW): for a file in a folder another account can write, and for
// every temporary, lock and journal file. A link is refused by name
// (platform/link_target.hpp); otherwise as open_regular_or_fail. With
// O_CREAT (and O_EXCL) it makes the file, with `mode`.
UniqueFd open_regular_no_link(const std::string& path, int flags, const std::string& name, mode_t mode = 0600,
                              int dir = AT_FDCWD);

}  // namespace platform
