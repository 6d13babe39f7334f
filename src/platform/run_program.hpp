#pragma once
// The frame of every main(): runs the program's body and ends the program
// with its exit code. A Failure the body lets go (platform/failure.hpp) is
// caught here, the one place for all programs: the body's objects (the
// terminal above all) are destroyed first, so the message is readable
// after the program ends; then its report goes to standard error and its
// exit code is the program's. Any other exception is an internal error.
#include <functional>

namespace platform {

int run_program(int argc, char** argv, const std::function<int(int, char**)>& body);

}  // namespace platform
