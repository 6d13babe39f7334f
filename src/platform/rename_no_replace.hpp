#pragma once
// A rename that never replaces a file of the new name: another program may
// create that name at any moment, and its file must not be lost.
#include <string>

namespace platform {

// Renames host path `from` to `to` unless `to` exists: 0, or the error
// (EEXIST when `to` is there; EINVAL where the file system cannot promise
// it). Through the test seam as a rename step (a failure there is ENOSPC or
// the planned error).
int rename_no_replace(const std::string& from, const std::string& to);

}  // namespace platform
