// Makes the demo data root the README's run command starts the editor on.
#include "demo/command_line.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) { return platform::run_program(argc, argv, demo::run_demo_root); }
