// Makes the demo data root the README's run command starts the editor on.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "editor/app/demo_root.hpp"
#include "platform/command_line.hpp"
#include "platform/data_files.hpp"
#include "platform/files.hpp"
#include "platform/dos_path.hpp"
#include "platform/run_program.hpp"
#include "sales/demo_sales.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int ac, char** av) {
    const platform::CommandSyntax syntax{
        "korv_demo_root", "DIRECTORY",
        "Makes a demo data root in DIRECTORY: three vendors with their catalogues, the control files,\n"
        "the help file, the export's template, a day's sample transactions and a fortnight of sales.",
        {}, 1, {},
        {{"0", "made, or left as it was (a vendor file was there)"},
         {"1", "a shipped file is missing"},
         {"2", "a usage error"},
         {"other", "a file or folder could not be written: the operating system's error code"}}};
    const platform::CommandLine cl = platform::parse_command_line(ac, av, syntax, std::cout, std::cerr);
    if (cl.exit_status) return *cl.exit_status;
    if (cl.operands.empty()) throw platform::UsageError(syntax, "no DIRECTORY given");
    const std::string help = platform::read_file(platform::shipped_file("korv_ed.hlp"));
    const std::string qtx_template = platform::read_file(platform::shipped_file("qtxtem.dbf"));
    const std::string daily = platform::read_file(platform::shipped_file("demo_daily.txt"));
    const std::string& dir = cl.operands.front();
    if (!editor::make_demo_root(dir, {help, qtx_template, daily}))
      std::printf("%s already holds a vendor file; left as it is.\n", dir.c_str());
    else
      sales::make_demo_sales(platform::fixpath(std::filesystem::absolute(dir).lexically_normal().string()), qtx_template);
    return 0;
  });
}
