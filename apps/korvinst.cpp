#include <iostream>

#include "installer/install_run.hpp"
#include "platform/command_line.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int ac, char** av) {
    const platform::CommandSyntax syntax{
        "korvinst", "", "Installs the store's data root: directories, control files and the distribution's files.",
        {}, 0, {}};
    const platform::CommandLine cl = platform::parse_command_line(ac, av, syntax, std::cout, std::cerr);
    if (cl.exit_status) return *cl.exit_status;
    return installer::KorvInst(ac, av);
  });
}
