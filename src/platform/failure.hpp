#pragma once
// The one way a program fails: a Failure carries the message and the exit
// code the program ends with. The program's run lets it go; run_program
// catches it in one place for every program, once the program's objects
// (the terminal above all) are gone, prints its report on standard error
// and exits with its code. Code that goes on after a failure (an installer
// step whose fellows still run, a check that lists what it finds) catches
// it where it says why.
//
//   throw platform::Failure("korvsales", "the page " + page + " cannot be written", kExitNoReport);
//
// The run-time error of the programs (platform/runtime_error.hpp) is a
// Failure whose exit code is the operating system's error code.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// The exit code of an internal error.
inline constexpr int kInternalErrorExit = 255;

class Failure : public std::runtime_error {
 public:
  // Said under the name the program was started under: for code below the
  // programs (the terminal, the shipped files), which cannot know it.
  Failure(const std::string& message, int exit_code);
  // Said under `program`, the name the program calls itself in its messages.
  Failure(std::string_view program, const std::string& message, int exit_code);

  int exit_code() const noexcept { return exit_code_; }

  // The line run_program prints: "<program>: <message>". `started_as` is
  // the name the program was started under (argv[0] without its folder).
  virtual std::string report_for(std::string_view started_as) const;

 private:
  int exit_code_;
  std::string program_;  // empty: the name the program was started under
};

// A state the program's own checks should have kept it from (an insert into
// a file they found not full, a table every program checks before it
// relies on it), and any exception that is no Failure: "Internal error:
// <message>", exit code kInternalErrorExit.
class InternalError : public Failure {
 public:
  explicit InternalError(const std::string& message) : Failure(message, kInternalErrorExit) {}
  std::string report_for(std::string_view started_as) const override;
};

}  // namespace platform
