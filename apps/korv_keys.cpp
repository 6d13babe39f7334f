#include <cstdio>

#include "platform/run_program.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int, char**) {
    std::puts("korv_keys: not built yet.");
    return 0;
  });
}
