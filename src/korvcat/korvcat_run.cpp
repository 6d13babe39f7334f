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
#include "korvcat/command_line.hpp"
#include "korvcat/export_table.hpp"
#include "korvcat/import_table.hpp"
#include "korvcat/root_recovery.hpp"
#include "korvcat/tables.hpp"
#include "platform/command_line.hpp"
#include "platform/dos_path.hpp"
#include "platform/failure.hpp"
#include "platform/runtime_error.hpp"

namespace korvcat {

namespace {

constexpr std::string_view kProgram = "korvcat";

// The command line as the user typed it, quoted for a shell: what a
// message tells him to run again.
std::string command_line(int argc, char** argv) {
  std::string out(kProgram);
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool plain = !a.empty() && a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                         "0123456789_-./:=@%+,") == std::string_view::npos;
    out += ' ';
    if (plain) {
      out += a;
      continue;
    }
    out += '\'';
    for (char c : a) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    out += '\'';
  }
  return out;
}

[[noreturn]] void usage(std::string_view message) {
  throw platform::Failure(kProgram, std::string(message) + " (see korvcat --help)", platform::kUsageError);
}

int run_command(const std::string& korvdir, const std::vector<std::string>& ops, bool cp437,
                const platform::CommandLine& cl, const std::string& rerun) {
  const std::string& command = ops[0];
  if (command == "check") {
    const std::vector<std::string> vendors(ops.begin() + 1, ops.end());
    RootHolder holder;
    try {
      holder = recover_unless_held(korvdir, std::cerr);
    } catch (const platform::RuntimeError&) {
      // Nothing played back: an account that may only read the root (no
      // lock file for it), or a file that cannot be read (the vendor file
      // a FIFO), which the check reports with everything else it finds.
    }
    const std::string under_way = holder.held ? change_under_way(holder, rerun) : std::string();
    return check_root(korvdir, vendors, std::cout, under_way) == 0 ? 0 : 1;
  }
  if (command == "export" || command == "import") {
    const std::size_t want = command == "export" ? 3 : 4;
    if (ops.size() != want)
      usage(command == "export" ? "export takes VENDOR TABLE" : "import takes VENDOR TABLE FILE.csv");
    const std::optional<Table> table = table_named(ops[2]);
    if (!table) usage("no table " + ops[2] + " (" + table_names() + ")");
    if (command == "import") {
      ImportOptions options;
      options.append = cl.has("append");
      options.add_categories = cl.has("add-categories");
      options.cp437 = cp437;
      options.defaults = cl.has("defaults");
      options.allow_empty = cl.has("allow-empty");
      return import_table(korvdir, ops[1], *table, ops[3], options, std::cout, std::cerr);
    }
    const RootHolder holder = recover_unless_held(korvdir, std::cerr);
    const std::string fpath = vendor_directory(korvdir, ops[1]);
    table_file(*table, fpath);
    if (const std::optional<std::string> changing = pending_change(*table, fpath); changing && holder.held)
      throw platform::Failure(kProgram, *changing + ": " + change_under_way(holder, rerun), 1);
    export_csv(*table, fpath, cp437, STDOUT_FILENO);
    return 0;
  }
  usage("unknown command " + command);
}

}  // namespace

int run_korvcat(int argc, char** argv) {
  const platform::CommandLine cl = platform::parse_command_line(argc, argv, command_syntax(), std::cout, std::cerr);
  if (cl.exit_status) return *cl.exit_status;

  std::string root = cl.value("root").value_or("");
  if (root.empty()) {
    const char* env = std::getenv("KORAVEN");
    if (env != nullptr) root = env;
  }
  if (root.empty()) usage("no data root: give --root DIR or set KORAVEN");
  const std::string korvdir = platform::fixpath(root);
  const std::vector<std::string>& ops = cl.operands;
  if (ops.empty()) usage("no command");
  const bool cp437 = cl.has("cp437");

  // A write past a file-size limit (ulimit -f) fails with EFBIG, and the
  // change is rolled back, instead of the signal ending the program half way.
  ::signal(SIGXFSZ, SIG_IGN);
  // A file that cannot be read or written ends the command with a line
  // naming it, and status 1 like any other failed check or import; no room
  // left (a full disk, a quota, a file-size limit) ends it with the
  // system's code, as qtxexp does, so a script can tell it apart.
  try {
    return run_command(korvdir, ops, cp437, cl, command_line(argc, argv));
  } catch (const platform::RuntimeError& e) {
    const int code = e.exit_code();
    throw platform::Failure(kProgram, e.file() + ": " + e.what(),
                            code == ENOSPC || code == EFBIG || code == EDQUOT ? code : 1);
  }
}

}  // namespace korvcat
