/*
 * Entry point of korvcat: hands argc, argv and korvcat::run_korvcat to platform::run_program.
 */
#include "korvcat/korvcat_run.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) { return platform::run_program(argc, argv, korvcat::run_korvcat); }
