#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "qtxexp/export_run.hpp"
#include "qtxexp/export_stopped.hpp"
#include "platform/command_line.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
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
        "Exit status:\n"
        "  0    done\n"
        "  1    qtx.ctl missing or invalid, no daily.txt (\"No records to process\"),\n"
        "       or no table name left for the day\n"
        "  2    the table cannot be made or is not a usable dBase III table; a usage error\n"
        "  11   another run holds the QTX directory, or the program writing daily.txt\n"
        "       still holds it open, after KORV_LOCK_WAIT seconds; nothing was stored\n"
        "  65   stored, but lines were set aside in daily.bad (not 29 quoted fields,\n"
        "       or after the Ctrl-Z that ends the day)\n"
        "  77   the run journal qtxexp.jnl names a file a run cannot make; nothing done\n"
        "  78   the data root, the QTX directory or the DBF directory does not exist\n"
        "  128+N  stopped by signal N before its records were stored\n"
        "  other  an operating-system error code (28 a full disk, 27 a file-size limit)\n"
        "\n"
        "Environment:\n"
        "  KORV_DRIVE_<X>  the Linux directory of DOS drive X: for the paths in qtx.ctl\n"
        "  KORV_LOCK_WAIT  seconds to wait for another run or for the writer (default 60)\n"};
    const platform::CommandLine cl = platform::parse_command_line(ac, av, syntax, std::cout, std::cerr);
    if (cl.exit_status) return *cl.exit_status;
    if (std::optional<std::string> root = cl.value("root")) {
      try {
        platform::change_dir(*root);
      } catch (const platform::RuntimeError& e) {
        platform::report_error("qtxexp", "The data root " + *root + " cannot be used: " + std::strerror(e.code()) +
                                             "; nothing was done.");
        return qtxexp::kExitSettings;
      }
    }
    return qtxexp::run_export(std::cout, std::cerr);
  });
}
