/*
 * Builds the qtxexp help and option syntax once and parses the command line against it. It then
 * checks KORV_LOCK_WAIT and starts the export in the root that the options name.
 */
#include "qtxexp/command_line.hpp"

#include <iostream>
#include <optional>

#include "qtxexp/daily_aside.hpp"
#include "qtxexp/exit_table.hpp"
#include "qtxexp/export_run.hpp"

namespace qtxexp {

const platform::CommandSyntax& command_syntax() {
  // A function-local static, built on the first call and shared by the parse and by any UsageError
  // thrown after it.
  static const platform::CommandSyntax syntax{
      "qtxexp", "[-C DIR]",
      "Appends the day's check transactions (daily.txt in the QTX directory) to a dBase III table\n"
      "in the DBF directory. Runs in the data root, which holds qtx.ctl: the current directory,\n"
      "or DIR.",
      {{"root", 'C', "the data root (holding qtx.ctl); default: the current directory", "DIR"}},
      0,
      "Progress and the lines \"No records to process\", \"Error in QTX.CTL file\" and (without --root)\n"
      "\"Error! QTX.CTL file not found!\" go to standard output; warnings and every other message to\n"
      "standard error.\n"
      "\n"
      "Environment:\n"
      "  KORV_DRIVE_<X>  the Linux directory of DOS drive X: for the paths in qtx.ctl\n"
      "  KORV_LOCK_WAIT  seconds to wait for another run or for the writer (default 60;\n"
      "                  a fraction such as 1.5 is allowed)\n",
      exit_table()};
  return syntax;
}

int run_qtxexp(int argc, char** argv) {
  const platform::CommandLine cl = platform::parse_command_line(argc, argv, command_syntax(), std::cout, std::cerr);
  // When the parse settles the exit itself, the run ends here, before KORV_LOCK_WAIT is read, so a
  // bad value there cannot block that exit.
  if (cl.exit_status) return *cl.exit_status;
  const std::optional<WaitLimit> wait = wait_limit();
  if (!wait) throw platform::UsageError(command_syntax(), wait_limit_usage_error());
  return run_export(*wait, std::cout, std::cerr, cl.value("root"));
}

}  // namespace qtxexp
