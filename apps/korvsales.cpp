/*
 * Entry point of korvsales: hands argc, argv and sales::run_korvsales to platform::run_program.
 */
#include "platform/run_program.hpp"
#include "sales/korvsales_run.hpp"

int main(int argc, char** argv) { return platform::run_program(argc, argv, sales::run_korvsales); }
