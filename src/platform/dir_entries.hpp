#pragma once
// Names inside one directory, found the way DOS finds them: without regard
// to the case of a to z.
#include <dirent.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The entry of an open directory whose name equals `name` without regard to
// case; the alphabetically first when several do, so the choice never
// depends on the order the file system lists them in. "" when none does.
std::string match_nocase(DIR* dir, std::string_view name);

// The entry of the directory `dirfd` that `name` stands for: the name itself
// when an entry of exactly that name exists, else the entry matching it
// without regard to case, else "" (the name is new there).
std::string entry_nocase(int dirfd, std::string_view name);

// The names in the folder `dos_dir` but "." and "..", sorted; a
// RuntimeError naming the folder when it cannot be read.
std::vector<std::string> entry_names(std::string_view dos_dir);

}  // namespace platform
