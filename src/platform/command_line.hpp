#pragma once
// The command line of every program, read the same way: GNU long options
// through getopt_long, --help and --version on every program, "--" ends the
// options. Help and version go to standard output with status 0; a usage
// error goes to standard error with status 2. A program that gets an exit
// status back ends with it before touching anything.
//
//   const platform::CommandSyntax syntax{"telshow", "[--utf8] FILE", "Shows a message file.", {...}};
//   platform::CommandLine cl = platform::parse_command_line(argc, argv, syntax, std::cout, std::cerr);
//   if (cl.exit_status) return *cl.exit_status;
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/failure.hpp"

namespace platform {

inline constexpr int kUsageError = 2;

// The release all programs share.
std::string_view release_version();
// What --version prints under the version line: the copyright and the licence.
std::string_view licence_lines();

struct CommandOption {
  std::string_view name;         // long name without the dashes ("utf8")
  char short_name = 0;           // 0 when there is none
  std::string_view description;  // one line of --help
  std::string_view argument = {};  // the name of its value ("DIR"); empty when it takes none
};

// One line of a program's exit status table: the one list that --help
// prints and the manual page and README are tested against.
struct ExitStatus {
  std::string_view code;     // "0", "27, 28", "128+N", "other"
  std::string_view meaning;  // wrapped by --help
};

struct CommandSyntax {
  std::string_view program;   // the name in usage lines and messages
  std::string_view synopsis;  // what follows the name in the usage line
  std::string_view purpose;   // one sentence
  std::vector<CommandOption> options;  // besides --help and --version
  // At most this many operands; more is a usage error. -1: no limit (the
  // program looks at the ones it uses and ignores the rest).
  int max_operands = -1;
  std::string_view epilogue;  // more lines of --help (environment, files), may be empty
  std::vector<ExitStatus> exit_statuses = {};  // printed last, under "Exit status:"
};

struct CommandLine {
  std::optional<int> exit_status;      // set: end now with it
  std::vector<std::string> options;    // long names of the options given
  std::vector<std::string> operands;   // in order, options taken out
  std::vector<std::pair<std::string, std::string>> values;  // options with a value: name, value

  bool has(std::string_view option) const;
  // The value given last to an option that takes one.
  std::optional<std::string> value(std::string_view option) const;
};

CommandLine parse_command_line(int argc, char** argv, const CommandSyntax& syntax, std::ostream& out,
                               std::ostream& err);

// A usage error the program finds after parsing ("no DIRECTORY given"): a
// Failure with kUsageError, reported as parse_command_line reports its own:
// "program: message", the usage line and the hint to --help.
class UsageError : public Failure {
 public:
  UsageError(const CommandSyntax& syntax, std::string_view message);
  std::string report_for(std::string_view started_as) const override;

 private:
  std::string report_;
};

}  // namespace platform
