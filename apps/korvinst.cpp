#include "installer/install_run.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) { return platform::run_program(argc, argv, installer::KorvInst); }
