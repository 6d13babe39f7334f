#pragma once
// A reason to end the program that the user can act on (a terminal the
// screen programs cannot drive, a file the program needs that is missing),
// as opposed to the run-time error of an input/output failure. run_program
// prints it as "program: message" on standard error, after the program's
// objects (the terminal above all) are gone, and exits with `status`.
#include <stdexcept>
#include <string>

namespace platform {

class FatalError : public std::runtime_error {
 public:
  FatalError(const std::string& message, int status) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace platform
