#pragma once
// File and directory operations of the DOS interface, on DOS-style paths.
#include <string>
#include <string_view>

namespace platform {

// A file or directory of that name exists. A name holding '?' or '*' never
// exists (DOS would take it for a search pattern).
bool file_exists(std::string_view dos_name);
bool is_directory(std::string_view dos_name);

// Folders that hold callers' bank details (the QTX folder with daily.txt,
// the DBF folder with the tables) are the owner's alone.
inline constexpr unsigned kPrivateFolderMode = 0700;
inline constexpr unsigned kSharedFolderMode = 0755;

// DOS MkDir / ChDir / Erase: a RuntimeError naming the path on failure.
// A new folder gets `mode` less the umask.
void make_dir(std::string_view dos_name, unsigned mode = kSharedFolderMode);
void change_dir(std::string_view dos_name);
void delete_file(std::string_view dos_name);

// make_dir when the folder is missing; an existing folder keeps its mode.
void make_folder_if_missing(std::string_view dos_name, unsigned mode);

// For undoing a half-made file: removes it when it can and never throws; a
// file that is gone or cannot go is left as it is.
void delete_file_best_effort(std::string_view dos_name) noexcept;

// Copies a whole file in 2048-byte blocks into a temporary beside the
// target, renamed over the target's own name when it is whole (a symbolic
// link there is replaced, not followed). An existing file keeps its mode,
// a new one gets 0644. A RuntimeError on failure, the target untouched.
void copy_file(std::string_view from_dos, std::string_view to_dos);

// The whole content of a file (a RuntimeError when it cannot be read).
std::string read_file(std::string_view dos_name);

// The current directory as a host path.
std::string current_dir();

}  // namespace platform
