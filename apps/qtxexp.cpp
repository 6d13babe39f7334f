#include <iostream>

#include "export/export_run.hpp"
#include "platform/command_line.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int ac, char** av) {
    const platform::CommandSyntax syntax{
        "qtxexp", "",
        "Appends the day's check transactions (daily.txt in the QTX directory) to a dBase III table\n"
        "in the DBF directory. Run it in the data root, which holds qtx.ctl.",
        {}, 0,
        "Exit status: 0 done; 1 qtx.ctl missing or invalid, or no daily.txt; 2 the table cannot be made;\n"
        "an operating-system error code after an input/output failure.\n"};
    const platform::CommandLine cl = platform::parse_command_line(ac, av, syntax, std::cout, std::cerr);
    if (cl.exit_status) return *cl.exit_status;
    return qtxexp::run_export(std::cout, std::cerr);
  });
}
