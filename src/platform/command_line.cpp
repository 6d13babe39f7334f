/*
 * Turns argv into a CommandLine through getopt_long and prints help, version and usage errors
 * itself. parse_command_line builds the short-option string and option table from the
 * CommandSyntax and scans the arguments. It then decides in order: help, version, too many
 * operands, and the first that applies sets exit_status. Options without a letter are told apart
 * by the value 256 plus their index, which no char reaches. UsageError builds its report with the
 * same helpers, so errors found later read like those found here.
 */
#include "platform/command_line.hpp"

#include <getopt.h>

#include <algorithm>
#include <sstream>

#ifndef KORV_VERSION
#define KORV_VERSION "unknown"
#endif

namespace platform {

namespace {

void print_usage_line(const CommandSyntax& syntax, std::ostream& os) {
  os << "Usage: " << syntax.program;
  if (!syntax.synopsis.empty()) os << ' ' << syntax.synopsis;
  os << '\n';
}

// The exit status table: the codes in a column, each meaning wrapped at
// 79 columns under its own start.
void print_exit_statuses(const std::vector<ExitStatus>& statuses, std::ostream& out) {
  // Meanings start in one column for every row: two spaces, the widest code, two spaces, so codes
  // "0" and "27, 28" give an indent of 10.
  std::size_t code_width = 0;
  for (const ExitStatus& s : statuses) code_width = std::max(code_width, s.code.size());
  const std::size_t indent = 2 + code_width + 2;
  constexpr std::size_t kWidth = 79;
  out << "Exit status:\n";
  for (const ExitStatus& s : statuses) {
    std::string line = "  " + std::string(s.code);
    line.resize(indent, ' ');
    std::string_view rest = s.meaning;
    bool first_word = true;
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find(' '), rest.size());
      const std::string_view word = rest.substr(0, end);
      // Only a word that is not first on its line moves to a new one, so a word wider than the
      // line still goes out whole instead of looping.
      if (!first_word && line.size() + 1 + word.size() > kWidth) {
        out << line << '\n';
        line.assign(indent, ' ');
        first_word = true;
      }
      if (!first_word) line += ' ';
      line += word;
      first_word = false;
      // end + 1 skips the space; after the last word end is the size, and min keeps the removal
      // inside the view.
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    out << line << '\n';
  }
}

void print_help(const CommandSyntax& syntax, std::ostream& out) {
  print_usage_line(syntax, out);
  out << syntax.purpose << "\n\nOptions:\n";
  auto line = [&out](char short_name, const std::string& name, std::string_view description) {
    // An option with no letter gets six spaces, so its long name lines up under those that follow
    // "-x, ".
    std::string left = short_name != 0 ? std::string("  -") + short_name + ", --" : std::string("      --");
    left += name;
    // Descriptions start at column 24; a longer left part gets two spaces instead.
    if (left.size() < 24) left.resize(24, ' ');
    else left += "  ";
    out << left << description << '\n';
  };
  for (const CommandOption& o : syntax.options)
    line(o.short_name, o.argument.empty() ? std::string(o.name) : std::string(o.name) + "=" + std::string(o.argument),
         o.description);
  line('h', "help", "show this help and exit");
  line('V', "version", "show the version and exit");
  if (!syntax.epilogue.empty()) out << '\n' << syntax.epilogue;
  if (!syntax.exit_statuses.empty()) {
    out << '\n';
    print_exit_statuses(syntax.exit_statuses, out);
  }
}

std::ostream& usage_error(const CommandSyntax& syntax, std::ostream& err) {
  err << syntax.program << ": ";
  return err;
}

void usage_hint(const CommandSyntax& syntax, std::ostream& err) {
  print_usage_line(syntax, err);
  err << "Try '" << syntax.program << " --help' for more information.\n";
}

}  // namespace

std::string_view release_version() { return KORV_VERSION; }

std::string_view licence_lines() {
  return "Copyright the Koraven store developers.\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

bool CommandLine::has(std::string_view option) const {
  return std::find(options.begin(), options.end(), option) != options.end();
}

// Every match overwrites found, so the last occurrence wins.
std::optional<std::string> CommandLine::value(std::string_view option) const {
  std::optional<std::string> found;
  for (const auto& [name, value] : values)
    if (name == option) found = value;
  return found;
}

CommandLine parse_command_line(int argc, char** argv, const CommandSyntax& syntax, std::ostream& out,
                               std::ostream& err) {
  // getopt_long wants NUL-terminated names; the syntax holds views of literals.
  std::vector<std::string> names;
  names.reserve(syntax.options.size() + 2);
  std::vector<option> longopts;
  // ':' first: getopt reports rather than prints; the messages are ours.
  std::string shortopts = ":hV";
  for (std::size_t i = 0; i < syntax.options.size(); ++i) {
    names.emplace_back(syntax.options[i].name);
    // Options without a letter get 256 plus their index, beyond any char value, and the same
    // formula finds them again after the scan.
    const int value = syntax.options[i].short_name != 0 ? syntax.options[i].short_name : 256 + static_cast<int>(i);
    const bool takes_value = !syntax.options[i].argument.empty();
    if (syntax.options[i].short_name != 0) {
      shortopts += syntax.options[i].short_name;
      if (takes_value) shortopts += ':';
    }
    longopts.push_back({names.back().c_str(), takes_value ? required_argument : no_argument, nullptr, value});
  }
  longopts.push_back({"help", no_argument, nullptr, 'h'});
  longopts.push_back({"version", no_argument, nullptr, 'V'});
  longopts.push_back({nullptr, 0, nullptr, 0});

  CommandLine cl;
  bool help = false, version = false;
  opterr = 0;
  optind = 0;  // a fresh scan, also when called more than once
  for (;;) {
    int index = -1;
    const int c = getopt_long(argc, argv, shortopts.c_str(), longopts.data(), &index);
    if (c == -1) break;
    if (c == 'h') {
      help = true;
    } else if (c == 'V') {
      version = true;
    } else if (c == '?' || c == ':') {
      // getopt_long has moved optind past the argument it just scanned, so argv[optind - 1] is
      // what was typed; the check keeps the index inside argv.
      const char* given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
      // A known letter given as "-x" is named by that letter; an unknown long option, or one typed
      // with "--", is named as typed.
      if (c == ':')
        usage_error(syntax, err) << "option '" << given << "' requires an argument\n";
      else if (optopt != 0 && optopt < 256 && !(given[0] == '-' && given[1] == '-'))
        usage_error(syntax, err) << "invalid option -- '" << static_cast<char>(optopt) << "'\n";
      else
        usage_error(syntax, err) << "unrecognized option '" << given << "'\n";
      usage_hint(syntax, err);
      cl.exit_status = kUsageError;
      return cl;
    } else {
      // The option is found again by its value; one that takes a value also records it in values,
      // once per use.
      for (std::size_t i = 0; i < syntax.options.size(); ++i) {
        const int value = syntax.options[i].short_name != 0 ? syntax.options[i].short_name : 256 + static_cast<int>(i);
        if (value != c) continue;
        cl.options.emplace_back(syntax.options[i].name);
        if (!syntax.options[i].argument.empty()) cl.values.emplace_back(syntax.options[i].name, optarg);
      }
    }
  }
  // GNU getopt_long moves operands behind the options it scans, so every operand lies from optind
  // on.
  for (int i = optind; i < argc; ++i) cl.operands.emplace_back(argv[i]);

  // Help wins over version and both win over a count error; operands are collected either way.
  if (help) {
    print_help(syntax, out);
    cl.exit_status = 0;
  } else if (version) {
    out << syntax.program << ' ' << release_version() << '\n' << licence_lines();
    cl.exit_status = 0;
  } else if (syntax.max_operands >= 0 && cl.operands.size() > static_cast<std::size_t>(syntax.max_operands)) {
    if (syntax.max_operands == 0)
      usage_error(syntax, err) << "takes no arguments, got '" << cl.operands.front() << "'\n";
    else
      usage_error(syntax, err) << "too many arguments\n";
    usage_hint(syntax, err);
    cl.exit_status = kUsageError;
  }
  // Flushed so the help or version text is out before the caller ends with its status.
  out.flush();
  return cl;
}

UsageError::UsageError(const CommandSyntax& syntax, std::string_view message)
    : Failure(syntax.program, std::string(message), kUsageError) {
  std::ostringstream text;
  usage_error(syntax, text) << message << '\n';
  usage_hint(syntax, text);
  report_ = text.str();
  report_.pop_back();  // run_program ends the line
}

std::string UsageError::report_for(std::string_view) const { return report_; }

}  // namespace platform
