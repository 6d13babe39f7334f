#include "korvcat/korvcat_run.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "korvcat/catalogue_io.hpp"
#include "korvcat/check_root.hpp"
#include "korvcat/export_table.hpp"
#include "korvcat/import_table.hpp"
#include "platform/command_line.hpp"
#include "platform/dos_path.hpp"
#include "platform/runtime_error.hpp"

namespace korvcat {

namespace {

constexpr std::string_view kProgram = "korvcat";

int usage(std::string_view message) {
  platform::report_error(kProgram, std::string(message) + " (see korvcat --help)");
  return platform::kUsageError;
}

int run_command(const std::string& korvdir, const std::vector<std::string>& ops, bool cp437,
                const platform::CommandLine& cl) {
  const std::string& command = ops[0];
  if (command == "check") {
    const std::vector<std::string> vendors(ops.begin() + 1, ops.end());
    return check_root(korvdir, vendors, std::cout) == 0 ? 0 : 1;
  }
  if (command == "export" || command == "import") {
    const std::size_t want = command == "export" ? 3 : 4;
    if (ops.size() != want)
      return usage(command == "export" ? "export takes VENDOR TABLE" : "import takes VENDOR TABLE FILE.csv");
    const std::optional<Table> table = table_named(ops[2]);
    if (!table) return usage("no table " + ops[2] + " (products, categories, shippers or paymethods)");
    if (command == "import") {
      ImportOptions options;
      options.append = cl.has("append");
      options.add_categories = cl.has("add-categories");
      options.cp437 = cp437;
      options.defaults = cl.has("defaults");
      return import_table(korvdir, ops[1], *table, ops[3], options, std::cout, std::cerr);
    }
    const std::optional<std::string> fpath = vendor_directory(korvdir, ops[1], std::cerr);
    if (!fpath || !table_file(*table, *fpath, std::cerr)) return 1;
    export_csv(*table, *fpath, cp437, STDOUT_FILENO);
    return 0;
  }
  return usage("unknown command " + command);
}

}  // namespace

int run_korvcat(int argc, char** argv) {
  const platform::CommandSyntax syntax{
      kProgram,
      "[--root DIR] check [VENDOR...] | export VENDOR TABLE | import VENDOR TABLE FILE.csv",
      "Checks a catalogue, or exports one of a vendor's tables as CSV to standard output and imports it back.\n"
      "TABLE is products, categories, shippers or paymethods.",
      {{"root", 0, "the data root (default: $KORAVEN)", "DIR"},
       {"cp437", 0, "texts stay code page 437 bytes instead of UTF-8"},
       {"append", 0, "import: add the rows after the records instead of replacing them"},
       {"add-categories", 0, "import: list a product's category the list lacks (one change with the products)"},
       {"defaults", 0, "import: columns the header lacks take a new record's values (without it such a header is refused)"}},
      -1,
      "check writes its findings to standard output, one line each with what to do about it; export\n"
      "writes the CSV there. Every other message goes to standard error.\n"
      "An import refuses to run while an editor holds the data root.\n",
      {{"0", "done; check found nothing"},
       {"1", "check found problems, or nothing was imported or exported (the reason on standard error)"},
       {"2", "a usage error"},
       {"27", "an import reached a file-size limit (ulimit -f): rolled back, nothing changed"},
       {"28", "an import filled the disk: rolled back, nothing changed"},
       {"122", "an import went over a disk quota: rolled back, nothing changed"}}};
  const platform::CommandLine cl = platform::parse_command_line(argc, argv, syntax, std::cout, std::cerr);
  if (cl.exit_status) return *cl.exit_status;

  std::string root = cl.value("root").value_or("");
  if (root.empty()) {
    const char* env = std::getenv("KORAVEN");
    if (env != nullptr) root = env;
  }
  if (root.empty()) return usage("no data root: give --root DIR or set KORAVEN");
  const std::string korvdir = platform::fixpath(root);
  const std::vector<std::string>& ops = cl.operands;
  if (ops.empty()) return usage("no command");
  const bool cp437 = cl.has("cp437");

  // A write past a file-size limit (ulimit -f) fails with EFBIG, and the
  // change is rolled back, instead of the signal ending the program half way.
  ::signal(SIGXFSZ, SIG_IGN);
  // A file that cannot be read or written ends the command with a line
  // naming it, and status 1 like any other failed check or import; no room
  // left (a full disk, a quota, a file-size limit) ends it with the
  // system's code, as qtxexp does, so a script can tell it apart.
  try {
    return run_command(korvdir, ops, cp437, cl);
  } catch (const platform::RuntimeError& e) {
    platform::report_error(kProgram, e.file() + ": " + e.what());
    return e.code() == ENOSPC || e.code() == EFBIG || e.code() == EDQUOT ? e.code() : 1;
  }
}

}  // namespace korvcat
