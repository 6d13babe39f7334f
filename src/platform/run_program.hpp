#pragma once
// The frame of every main(): runs the program's body, and turns a run-time
// error into its report on standard error and its exit code. Objects of the
// body (the terminal above all) are destroyed before the report is printed,
// so the message is readable after the program ends.
#include <functional>

namespace platform {

int run_program(int argc, char** argv, const std::function<int(int, char**)>& body);

}  // namespace platform
