/*
 * Finds shipped files in directories derived from the running program's own path, which is read
 * from /proc/self/exe. shipped_file tries each directory in turn and returns the first regular
 * file. When none holds it, it throws a Failure with status 1 that lists every path tried.
 */
#include "platform/data_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/failure.hpp"

#ifndef KORV_DATA_FROM_BIN
#define KORV_DATA_FROM_BIN "../share/koraven"
#endif

namespace platform {

namespace {

bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string program_directory() {
  std::string buffer(4096, '\0');
  // readlink writes no terminating NUL; n is the length, used to trim the buffer.
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  buffer.resize(static_cast<std::size_t>(n));
  const std::size_t slash = buffer.rfind('/');
  // A program in / keeps "/" as its directory rather than an empty string.
  return slash == std::string::npos ? std::string() : buffer.substr(0, slash == 0 ? 1 : slash);
}

std::vector<std::string> shipped_data_directories() {
  const std::string bin = program_directory();
  if (bin.empty()) return {};
  return {bin + "/" KORV_DATA_FROM_BIN, bin + "/share/koraven"};
}

std::string shipped_file(std::string_view name) {
  const std::vector<std::string> dirs = shipped_data_directories();
  std::string tried;
  for (const std::string& dir : dirs) {
    std::string path = dir + "/" + std::string(name);
    if (is_file(path)) return path;
    // Every path tried is kept for the message, comma-separated.
    tried += (tried.empty() ? "" : ", ") + path;
  }
  throw Failure("cannot find the shipped file " + std::string(name) +
                       (tried.empty() ? std::string() : " (looked for " + tried + ")"),
                   1);
}

}  // namespace platform
