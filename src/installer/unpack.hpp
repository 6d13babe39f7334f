#pragma once
// Unpacks a zip archive into a folder, as "pkunzip -o" would: every file
// lands under the folder with the archive's sub-folders, an existing file
// (found without regard to letter case) is overwritten.
//
// An archive is outside input, so an entry may not reach outside its
// folder: a name that is absolute (a leading separator or a drive letter) or
// climbs with "..", a symbolic link, and a name that passes through a
// symbolic link already in the folder are skipped, never followed, and no
// link is ever made. Each file is written beside its final name (in a
// temporary nobody can predict) and renamed over it only once it is whole
// and its CRC checked, so a damaged entry leaves the old file as it was, and
// a link at the name is replaced, never written through. An archive with
// two entries that land on one file (the same name, or names that differ
// only in letter case) is refused whole, naming the second.
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// One line per thing that went wrong: the archive, the entry and why.
using Problems = std::vector<std::string>;

// `archive` and `folder` are DOS paths; the folder must exist. Problems are
// appended; the entries that can be unpacked are, whatever happens to the
// others.
void unpack_archive(std::string_view archive, std::string_view folder, Problems& problems);

}  // namespace installer
