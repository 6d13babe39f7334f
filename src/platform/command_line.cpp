#include "platform/command_line.hpp"

#include <getopt.h>

#include <algorithm>
#include <cstdio>

#ifndef KORV_VERSION
#define KORV_VERSION "unknown"
#endif

namespace platform {

namespace {

void print_usage_line(const CommandSpec& spec, std::ostream& os) {
  os << "Usage: " << spec.program;
  if (!spec.synopsis.empty()) os << ' ' << spec.synopsis;
  os << '\n';
}

void print_help(const CommandSpec& spec, std::ostream& out) {
  print_usage_line(spec, out);
  out << spec.purpose << "\n\nOptions:\n";
  auto line = [&out](char short_name, std::string_view name, std::string_view description) {
    std::string left = short_name != 0 ? std::string("  -") + short_name + ", --" : std::string("      --");
    left += name;
    if (left.size() < 24) left.resize(24, ' ');
    else left += "  ";
    out << left << description << '\n';
  };
  for (const CommandOption& o : spec.options) line(o.short_name, o.name, o.description);
  line('h', "help", "show this help and exit");
  line('V', "version", "show the version and exit");
  if (!spec.epilogue.empty()) out << '\n' << spec.epilogue;
}

std::ostream& usage_error(const CommandSpec& spec, std::ostream& err) {
  err << spec.program << ": ";
  return err;
}

void usage_hint(const CommandSpec& spec, std::ostream& err) {
  print_usage_line(spec, err);
  err << "Try '" << spec.program << " --help' for more information.\n";
}

}  // namespace

std::string_view release_version() { return KORV_VERSION; }

bool CommandLine::has(std::string_view option) const {
  return std::find(options.begin(), options.end(), option) != options.end();
}

CommandLine parse_command_line(int argc, char** argv, const CommandSpec& spec, std::ostream& out,
                               std::ostream& err) {
  // getopt_long wants NUL-terminated names; the specs hold views of literals.
  std::vector<std::string> names;
  names.reserve(spec.options.size() + 2);
  std::vector<option> longopts;
  // ':' first: getopt reports rather than prints; the messages are ours.
  std::string shortopts = ":hV";
  for (std::size_t i = 0; i < spec.options.size(); ++i) {
    names.emplace_back(spec.options[i].name);
    const int value = spec.options[i].short_name != 0 ? spec.options[i].short_name : 256 + static_cast<int>(i);
    if (spec.options[i].short_name != 0) shortopts += spec.options[i].short_name;
    longopts.push_back({names.back().c_str(), no_argument, nullptr, value});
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
      const char* given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
      if (optopt != 0 && optopt < 256 && !(given[0] == '-' && given[1] == '-'))
        usage_error(spec, err) << "invalid option -- '" << static_cast<char>(optopt) << "'\n";
      else
        usage_error(spec, err) << "unrecognized option '" << given << "'\n";
      usage_hint(spec, err);
      cl.exit_status = kUsageError;
      return cl;
    } else {
      for (std::size_t i = 0; i < spec.options.size(); ++i) {
        const int value = spec.options[i].short_name != 0 ? spec.options[i].short_name : 256 + static_cast<int>(i);
        if (value == c) cl.options.emplace_back(spec.options[i].name);
      }
    }
  }
  for (int i = optind; i < argc; ++i) cl.operands.emplace_back(argv[i]);

  if (help) {
    print_help(spec, out);
    cl.exit_status = 0;
  } else if (version) {
    out << spec.program << ' ' << release_version() << '\n';
    cl.exit_status = 0;
  } else if (spec.max_operands >= 0 && cl.operands.size() > static_cast<std::size_t>(spec.max_operands)) {
    if (spec.max_operands == 0)
      usage_error(spec, err) << "takes no arguments, got '" << cl.operands.front() << "'\n";
    else
      usage_error(spec, err) << "too many arguments\n";
    usage_hint(spec, err);
    cl.exit_status = kUsageError;
  }
  out.flush();
  return cl;
}

void report_error(std::string_view program, std::string_view message) {
  std::fflush(stdout);
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace platform
