#pragma once
// The korvsales command line: its options, what --help says of them (the
// exit statuses too), and the report they ask for.
#include <optional>
#include <string>

#include "platform/command_line.hpp"
#include "sales/calendar.hpp"
#include "sales/report.hpp"

namespace sales {

struct ReportOptions {
  std::string root;  // --root, else KORAVEN
  std::optional<Day> from, to;
  Grouping by = Grouping::Day;
  bool csv = false, rebuild = false;
  std::optional<std::string> html;  // a host path, absolute
};

const platform::CommandSyntax& command_syntax();

// The options of a parsed command line. A date that is no date, --from
// after --to, an unknown --by, an empty --html and no data root are a
// platform::UsageError.
ReportOptions read_options(const platform::CommandLine& cl);

}  // namespace sales
