/*
 * Entry point of qtxexp: hands argc, argv and qtxexp::run_qtxexp to platform::run_program.
 */
#include "platform/run_program.hpp"
#include "qtxexp/command_line.hpp"

int main(int argc, char** argv) { return platform::run_program(argc, argv, qtxexp::run_qtxexp); }
