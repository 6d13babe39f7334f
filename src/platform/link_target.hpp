#pragma once
// Host paths of files reached through symbolic links: a file shared through
// a link is changed where it really lives, and whatever sits beside it (a
// replacement being written, a rollback journal) sits beside the real file,
// where every name that reaches it finds it.
#include <string>

namespace platform {

// The file a host path finally refers to: a symbolic link is followed (a
// chain of them too, even one that ends at a file not made yet).
std::string follow_links(std::string host);

// The directory part of a host path ("." when it has none).
std::string parent_dir(const std::string& host);

}  // namespace platform
