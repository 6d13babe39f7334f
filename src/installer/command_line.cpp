/*
 * Describes the korvinst command line to the shared parser, with a help epilogue on how DOS drives
 * map to Linux folders and a table of exit statuses, then starts the installation when parsing
 * does not end the run.
 */
#include "installer/command_line.hpp"

#include <iostream>
#include <string>

#include "installer/distribution_folder.hpp"
#include "installer/install_run.hpp"

namespace installer {

namespace {

std::string help_epilogue() {
  return "Drives: a DOS path on drive X: (\"C:\\KORAVEN\\\") is the Linux folder named by the\n"
         "environment variable KORV_DRIVE_X (KORV_DRIVE_A ... KORV_DRIVE_Z); a drive with no\n"
         "variable starts at the Linux root.\n"
         "When KORV_DRIVE_A is not set, drive A: is the distribution folder that comes with\n"
         "the programs, so the default \"Install FROM\" value A:\\ finds it:\n"
         "  " + distribution_folder() + "\n";
}

}  // namespace

const platform::CommandSyntax& command_syntax() {
  // Built on the first call and kept in a static beside the syntax, so the distribution folder it
  // names is looked up only once.
  static const std::string epilogue = help_epilogue();
  static const platform::CommandSyntax syntax{
      "korvinst", "", "Installs the store's data root: directories, control files and the distribution's files.",
      {}, 0, epilogue,
      {{"0", "installed"},
       {"1", "aborted on one of the forms (\"Koraven Installation Aborted.\")"},
       {"2", "a usage error"},
       {"3", "installed, but unpacking or copying a file failed (each failure named on standard error)"},
       {"other", "a folder could not be made: the operating system's error code (Runtime error N)"}}};
  return syntax;
}

int run_korvinst(int argc, char** argv) {
  const platform::CommandLine cl = platform::parse_command_line(argc, argv, command_syntax(), std::cout, std::cerr);
  // A parse that sets an exit status ends the run with it and KorvInst is never reached; otherwise
  // the full argc and argv go on to KorvInst.
  if (cl.exit_status) return *cl.exit_status;
  return KorvInst(argc, argv);
}

}  // namespace installer
