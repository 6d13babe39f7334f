#include <iostream>
#include <string>

#include "installer/distribution_folder.hpp"
#include "installer/install_run.hpp"
#include "platform/command_line.hpp"
#include "platform/run_program.hpp"

namespace {

std::string help_epilogue() {
  return "Drives: a DOS path on drive X: (\"C:\\KORAVEN\\\") is the Linux folder named by the\n"
         "environment variable KORV_DRIVE_X (KORV_DRIVE_A ... KORV_DRIVE_Z); a drive with no\n"
         "variable starts at the Linux root.\n"
         "When KORV_DRIVE_A is not set, drive A: is the distribution folder that comes with\n"
         "the programs, so the default \"Install FROM\" value A:\\ finds it:\n"
         "  " + installer::distribution_folder() + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int ac, char** av) {
    const std::string epilogue = help_epilogue();
    const platform::CommandSyntax syntax{
        "korvinst", "", "Installs the store's data root: directories, control files and the distribution's files.",
        {}, 0, epilogue,
        {{"0", "installed"},
         {"1", "aborted on one of the forms (\"Koraven Installation Aborted.\")"},
         {"2", "a usage error"},
         {"3", "installed, but unpacking or copying a file failed (each failure named on standard error)"},
         {"other", "a folder could not be made: the operating system's error code (Runtime error N)"}}};
    const platform::CommandLine cl = platform::parse_command_line(ac, av, syntax, std::cout, std::cerr);
    if (cl.exit_status) return *cl.exit_status;
    return installer::KorvInst(ac, av);
  });
}
