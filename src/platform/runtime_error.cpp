/*
 * Builds the error that ends a program when an input/output failure goes unhandled, and formats
 * its one-line report; the reason text is looked up from the same code that becomes the exit code.
 */
#include "platform/runtime_error.hpp"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
// An exit code must lie in 1..255: 0 would read as success, and larger or negative values (say -1
// or 300) would not survive as an exit status, so they become EIO.
int usable_code(int code) { return (code > 0 && code < 256) ? code : EIO; }
}  // namespace

RuntimeError::RuntimeError(int code, std::string file)
    : RuntimeError(code, std::move(file), std::strerror(usable_code(code))) {}

RuntimeError::RuntimeError(int code, std::string file, const std::string& reason)
    : Failure(reason, usable_code(code)), file_(std::move(file)) {}

std::string RuntimeError::report() const {
  return "Runtime error " + std::to_string(exit_code()) + ": " + what() + " (" + file_ + ")";
}

std::string RuntimeError::report_for(std::string_view) const { return report(); }

void throw_os_error(int err, const std::string& file) { throw RuntimeError(err, file); }

}  // namespace platform
