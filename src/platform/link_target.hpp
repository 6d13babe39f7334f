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

// A symbolic link found where none is followed (a folder another account
// can write, a temporary, lock or journal file) is refused by its name: a
// RuntimeError with code 22, as for anything else that is not a regular
// file, and nothing is written.
[[noreturn]] void throw_link_refused(const std::string& name);
// A symbolic link stands at the host path `host` itself.
bool is_link(const std::string& host);
// Refuses a symbolic link at the host path `host` itself (its folders may
// be links); anything else, or nothing, passes.
void refuse_link(const std::string& host, const std::string& name);

}  // namespace platform
