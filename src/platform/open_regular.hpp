#pragma once
// Opening a file that must be a plain file. A FIFO in its place would hold
// a blocking open (or the first read) until some writer comes, which may be
// never; a device may never end. Such a file is refused at once instead.
#include <string>

#include "platform/unique_fd.hpp"

namespace platform {

// The descriptor of the regular file at host path `host`, opened with
// `flags` (O_RDONLY or O_RDWR; close-on-exec is added). Nothing waits: the
// open itself does not block, and the type is taken from the descriptor, so
// a file swapped in between cannot slip through. None (errno set) when it
// cannot be opened: EISDIR for a directory, EINVAL for anything else that
// is not a regular file.
UniqueFd open_regular(const std::string& host, int flags);

// The same, a RuntimeError naming `name` on failure ("Not a regular file",
// code 22, for a FIFO or a device).
UniqueFd open_regular_or_fail(const std::string& host, int flags, const std::string& name);

}  // namespace platform
