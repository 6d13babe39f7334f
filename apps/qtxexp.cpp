#include <iostream>

#include "export/export_run.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int, char**) { return qtxexp::run_export(std::cout, std::cerr); });
}
