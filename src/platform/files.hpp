#pragma once
// File and directory operations of the DOS interface, on DOS-style paths.
#include <string>
#include <string_view>

namespace platform {

// A file or directory of that name exists. A name holding '?' or '*' never
// exists (DOS would take it for a search pattern).
bool file_exists(std::string_view dos_name);
bool is_directory(std::string_view dos_name);

// DOS MkDir / ChDir / Erase with the I/O check off: 0 on success, else the
// operating system's error code.
int make_dir(std::string_view dos_name);
int change_dir(std::string_view dos_name);
int delete_file(std::string_view dos_name);

// The same, ending with the run-time error on failure.
void make_dir_or_fail(std::string_view dos_name);
void change_dir_or_fail(std::string_view dos_name);

// Copies a whole file in 2048-byte blocks. True when it was copied; when it
// was not, errno says why. Callers that do not care may ignore the outcome.
bool copy_file(std::string_view from_dos, std::string_view to_dos);

// The whole content of a file (a RuntimeError when it cannot be read).
std::string read_file(std::string_view dos_name);

// The current directory as a host path.
std::string current_dir();

}  // namespace platform
