#pragma once
// Whole reads and writes on a file descriptor; failures become RuntimeError
// naming the file.
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace platform {

// Reads up to `size` bytes at `offset` (fewer only at the end of the file).
std::size_t pread_full(int fd, char* data, std::size_t size, off_t offset, const std::string& name);
void pwrite_full(int fd, const char* data, std::size_t size, off_t offset, const std::string& name);
// Sequential forms for streams.
std::size_t read_full(int fd, char* data, std::size_t size, const std::string& name);
void write_full(int fd, const char* data, std::size_t size, const std::string& name);

}  // namespace platform
