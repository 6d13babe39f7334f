#pragma once
// The run-time error of the programs: an input/output failure that the code
// does not handle ends the program, and the operating system's error code
// becomes the exit code. Only run_program catches it.
#include <stdexcept>
#include <string>

namespace platform {

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, std::string file);
  RuntimeError(int code, std::string file, const std::string& reason);

  int code() const { return code_; }
  const std::string& file() const { return file_; }
  // "Runtime error N: <reason> (<file>)"
  std::string report() const;

 private:
  int code_;
  std::string file_;
};

// Throws RuntimeError with the given errno value (EIO when it is 0).
[[noreturn]] void throw_os_error(int err, const std::string& file);

}  // namespace platform
