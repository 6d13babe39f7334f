/*
 * Builds the line run_program prints for a failure. A Failure without a program name of its own
 * falls back to the name the program was started under; InternalError ignores both names.
 */
#include "platform/failure.hpp"

namespace platform {

Failure::Failure(const std::string& message, int exit_code) : std::runtime_error(message), exit_code_(exit_code) {}

Failure::Failure(std::string_view program, const std::string& message, int exit_code)
    : std::runtime_error(message), exit_code_(exit_code), program_(program) {}

std::string Failure::report_for(std::string_view started_as) const {
  return (program_.empty() ? std::string(started_as) : program_) + ": " + what();
}

std::string InternalError::report_for(std::string_view) const { return std::string("Internal error: ") + what(); }

}  // namespace platform
