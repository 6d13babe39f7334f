/*
 * Defines korvsales's command syntax and help text, and turns a parsed command line into
 * ReportOptions. read_options checks the options in a fixed order: dates, their order, grouping,
 * flags, the page file, then the data root. It stops at the first bad one through usage, which
 * throws a UsageError carrying the syntax.
 */
#include "sales/command_line.hpp"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace sales {

namespace {

// Always throws, so code after a call to it runs only for valid input.
[[noreturn]] void usage(std::string_view message) { throw platform::UsageError(command_syntax(), message); }

}  // namespace

const platform::CommandSyntax& command_syntax() {
  // Built once on first call; the returned reference stays valid for the rest of the program.
  static const platform::CommandSyntax s{
      "korvsales",
      "[--root DIR] [--from DATE] [--to DATE] [--by day|week|month|vendor] [--csv] [--html FILE] [--rebuild]",
      "Shows what the store sold, by day, week, month or vendor: from the sales ledger (sales.csv in the\n"
      "data root, which qtxexp writes) and the transaction tables still in the DBF folder of qtx.ctl.\n"
      "DATE is YYYY-MM-DD; --from and --to are both counted.",
      {{"root", 0, "the data root (default: $KORAVEN)", "DIR"},
       {"from", 0, "the first day counted", "DATE"},
       {"to", 0, "the last day counted", "DATE"},
       {"by", 0, "the rows: day (default), week (Monday to Sunday), month or vendor", "WHAT"},
       {"csv", 0, "the rows as CSV on standard output, for a spreadsheet"},
       {"html", 0, "also write the report as one web page (table and bar chart) to FILE", "FILE"},
       {"rebuild", 0, "make the ledger anew from the tables in the DBF folder first"}},
      0,
      "Findings (a TRANS_ID in two places, a CK_AMNT that is not an amount, an ENTRY_DATE that is\n"
      "not the table's day, a damaged ledger line, a table that cannot be read) follow the table;\n"
      "with --csv they go to standard error. They name tables, records and lines, never a caller's data.\n"
      "\n"
      "Environment:\n"
      "  KORAVEN         the data root, without --root\n"
      "  KORV_DRIVE_<X>  the Linux directory of DOS drive X: for the paths in qtx.ctl\n"
      "  COLUMNS         the width of the table (default: the terminal's)\n"
      "  NO_COLOR        no colour\n",
      {{"0", "the report; nothing found"},
       {"1", "the report, and findings"},
       {"2", "a usage error"},
       {"3", "no report: the data root, qtx.ctl, the DBF folder or the ledger cannot be used, or the page "
             "cannot be written"}}};
  return s;
}

ReportOptions read_options(const platform::CommandLine& cl) {
  ReportOptions o;
  for (const char* option : {"from", "to"}) {
    if (const std::optional<std::string> text = cl.value(option)) {
      const std::optional<Day> day = parse_day(*text);
      // A date that parse_day refuses, such as 2023-02-30, is a usage error that names the option
      // and the text.
      if (!day) usage("--" + std::string(option) + " " + *text + " is not a date (YYYY-MM-DD)");
      (std::string(option) == "from" ? o.from : o.to) = day;
    }
  }
  // Both bounds are counted, so equal days pass; only --to before --from fails.
  if (o.from && o.to && *o.to < *o.from) usage("--from " + day_text(*o.from) + " is after --to " + day_text(*o.to));
  if (const std::optional<std::string> by = cl.value("by")) {
    const std::optional<Grouping> g = grouping_named(*by);
    if (!g) usage("--by takes day, week, month or vendor, not " + *by);
    o.by = *g;
  }
  o.csv = cl.has("csv");
  o.rebuild = cl.has("rebuild");
  // Taken before the program moves into the data root.
  if (const std::optional<std::string> html = cl.value("html")) {
    // An empty name is refused before it can be resolved.
    if (html->empty()) usage("--html needs a file name");
    // A relative name is resolved against the current directory; for example, out.html run in
    // /home/a becomes /home/a/out.html.
    o.html = std::filesystem::absolute(*html).string();
  }
  // --root wins over KORAVEN. An empty --root falls through to KORAVEN, and an empty KORAVEN
  // counts as no root.
  o.root = cl.value("root").value_or("");
  if (o.root.empty()) {
    const char* env = std::getenv("KORAVEN");
    if (env != nullptr) o.root = env;
  }
  if (o.root.empty()) usage("no data root: give --root DIR or set KORAVEN");
  return o;
}

}  // namespace sales
