/*
 * Entry point of telshow: hands argc, argv and viewer::run_telshow to platform::run_program.
 */
#include "platform/run_program.hpp"
#include "viewer/command_line.hpp"

int main(int argc, char** argv) { return platform::run_program(argc, argv, viewer::run_telshow); }
