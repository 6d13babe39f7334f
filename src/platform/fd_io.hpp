#pragma once
// Whole reads and writes on a file descriptor; failures become RuntimeError
// naming the file.
#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/unique_fd.hpp"

namespace platform {

// Reads up to `size` bytes at `offset` (fewer only at the end of the file).
std::size_t pread_full(int fd, char* data, std::size_t size, off_t offset, const std::string& name);
// The same bytes as a string, as long as what was read.
std::string pread_string(int fd, off_t offset, std::size_t size, const std::string& name);
void pwrite_full(int fd, const char* data, std::size_t size, off_t offset, const std::string& name);
// The same for many megabytes that a flush will follow: written a megabyte
// at a time, each piece started on its way to the disk while the next is
// copied (see start_writeback), so the flush has little left to wait for.
void pwrite_then_flush(int fd, const char* data, std::size_t size, off_t offset, const std::string& name);
// The file's length now.
std::uint64_t file_size(int fd, const std::string& name);
// Sequential forms for streams.
std::size_t read_full(int fd, char* data, std::size_t size, const std::string& name);
void write_full(int fd, const char* data, std::size_t size, const std::string& name);
// Asks the kernel to start sending `size` bytes at `offset` to the disk now,
// without waiting: a hint, so that a flush later has less left to wait for.
// Changes nothing stored; a file system that cannot take the hint ignores it.
void start_writeback(int fd, off_t offset, std::size_t size);

// The steps that change what is stored, each through the test seam
// (platform/io_faults.hpp) so crash tests can end the process at any of them.
// Failures are RuntimeErrors naming `name`, except unlink_host, which returns
// 0 or the error code (deleting is often allowed to fail).
// create_file makes the file when it is missing (with O_EXCL: it must be
// new) and opens it; never through a symbolic link at its name, which is
// refused by name, and only a regular file (platform/open_regular.hpp).
// `host` may be relative to the folder `dir`.
UniqueFd create_file(const std::string& host, int flags, mode_t mode, const std::string& name, int dir = AT_FDCWD);
void truncate_fd(int fd, off_t size, const std::string& name);
void sync_fd(int fd, const std::string& name);
// Flushes a directory, so a rename or a new file in it survives a power cut.
void sync_dir(const std::string& host_dir, const std::string& name);
// Both paths may be relative to the folder `dir`.
void rename_host(const std::string& from, const std::string& to, const std::string& name, int dir = AT_FDCWD);
int unlink_host(const std::string& host);

// Puts old bytes back at `at` in the middle of an undo. Overwriting bytes
// already stored needs no new space, so it works even on a full disk; it
// goes past the fault seam for the same reason. False when it failed.
bool restore_bytes(int fd, std::string_view bytes, std::uint64_t at);

}  // namespace platform
