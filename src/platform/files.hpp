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

// Copies a whole file in 2048-byte blocks. True when it was copied; callers
// that do not care about the outcome may ignore it. When the copy stops
// after the target was opened (a full disk), `error` (when given) receives
// the error code; it stays 0 when the source could not be opened.
bool copy_file(std::string_view from_dos, std::string_view to_dos, int* error = nullptr);

// The whole content of a file (a RuntimeError when it cannot be read).
std::string read_file(std::string_view dos_name);

// The current directory as a host path.
std::string current_dir();

}  // namespace platform
