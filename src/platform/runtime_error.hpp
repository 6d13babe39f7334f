#pragma once
// The run-time error of the programs: an input/output failure that the code
// does not handle ends the program, and the operating system's error code
// (or the DOS run-time error number the Parts give, such as 100 "Disk read
// error") is the exit code. A Failure reported as "Runtime error N:
// <reason> (<file>)".
#include <string>
#include <string_view>

#include "platform/failure.hpp"

namespace platform {

class RuntimeError : public Failure {
 public:
  RuntimeError(int code, std::string file);
  RuntimeError(int code, std::string file, const std::string& reason);

  const std::string& file() const { return file_; }
  // "Runtime error N: <reason> (<file>)"
  std::string report() const;
  std::string report_for(std::string_view started_as) const override;

 private:
  std::string file_;
};

// Throws RuntimeError with the given errno value (EIO when it is 0).
[[noreturn]] void throw_os_error(int err, const std::string& file);

}  // namespace platform
