#include <iostream>
#include <optional>
#include <string>

#include "qtxexp/export_run.hpp"
#include "qtxexp/exit_table.hpp"
#include "platform/command_line.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int ac, char** av) {
    const platform::CommandSyntax syntax{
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
        qtxexp::exit_table()};
    const platform::CommandLine cl = platform::parse_command_line(ac, av, syntax, std::cout, std::cerr);
    if (cl.exit_status) return *cl.exit_status;
    const std::optional<qtxexp::WaitLimit> wait = qtxexp::wait_limit();
    if (!wait) throw platform::UsageError(syntax, qtxexp::wait_limit_usage_error());
    return qtxexp::run_export(*wait, std::cout, std::cerr, cl.value("root"));
  });
}
