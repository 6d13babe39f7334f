#include <cstdio>

#include "platform/run_program.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int, char**) {
    std::puts("korvinst: this program is not built yet.");
    return 0;
  });
}
