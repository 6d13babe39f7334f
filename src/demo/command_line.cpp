/*
 * Builds the korv_demo_root command line and runs it. The run parses the arguments, reads the
 * three shipped files and makes the editor's demo root. Only when that root was newly made does it
 * add the fortnight of sales.
 */
#include "demo/command_line.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/demo_root.hpp"
#include "platform/data_files.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "sales/demo_sales.hpp"

namespace demo {

const platform::CommandSyntax& command_syntax() {
  static const platform::CommandSyntax syntax{
      "korv_demo_root", "DIRECTORY",
      "Makes a demo data root in DIRECTORY: three vendors with their catalogues, the control files,\n"
      "the help file, the export's template, a day's sample transactions and a fortnight of sales.",
      {}, 1, {},
      {{"0", "made, or left as it was (a vendor file was there)"},
       {"1", "a shipped file is missing"},
       {"2", "a usage error"},
       {"other", "a file or folder could not be written: the operating system's error code"}}};
  return syntax;
}

int run_demo_root(int argc, char** argv) {
  const platform::CommandLine cl = platform::parse_command_line(argc, argv, command_syntax(), std::cout, std::cerr);
  // A status the parser already settled ends the run here, before any shipped file is read.
  if (cl.exit_status) return *cl.exit_status;
  if (cl.operands.empty()) throw platform::UsageError(command_syntax(), "no DIRECTORY given");
  // All three shipped files are read before the directory is touched, so a missing one stops the
  // run with nothing made.
  const std::string help = platform::read_file(platform::shipped_file("korv_ed.hlp"));
  const std::string qtx_template = platform::read_file(platform::shipped_file("qtxtem.dbf"));
  const std::string daily = platform::read_file(platform::shipped_file("demo_daily.txt"));
  const std::string& dir = cl.operands.front();
  // A false return means a vendor file was already there: no sales are added and the run still
  // ends with 0. Otherwise the sales get the directory as an absolute, lexically normalised path
  // passed through fixpath.
  if (!app::make_demo_root(dir, {help, qtx_template, daily}))
    std::printf("%s already holds a vendor file; left as it is.\n", dir.c_str());
  else
    sales::make_demo_sales(platform::fixpath(std::filesystem::absolute(dir).lexically_normal().string()), qtx_template);
  return 0;
}

}  // namespace demo
