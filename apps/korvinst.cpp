/*
 * Entry point of korvinst: hands argc, argv and installer::run_korvinst to platform::run_program.
 */
#include "installer/command_line.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) { return platform::run_program(argc, argv, installer::run_korvinst); }
