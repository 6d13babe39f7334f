/*
 * Builds the korvcat command's syntax once and hands back the same object on every call. The
 * object holds the usage line, a purpose text that names the tables, the options, the trailing
 * help text and the exit codes that --help shows.
 */
#include "korvcat/command_line.hpp"

#include <string>

#include "korvcat/tables.hpp"

namespace korvcat {

const platform::CommandSyntax& command_syntax() {
  // The tables as the list of the catalogue's files names them.
  static const std::string purpose =
      "Checks a catalogue, or exports one of a vendor's tables as CSV to standard output and imports it back.\n"
      "TABLE is " + table_names() + ".";
  // Exit codes 27, 28 and 122 are the Linux errno values EFBIG, ENOSPC and EDQUOT, matching the
  // file-size limit, the full disk and the quota described beside them.
  static const platform::CommandSyntax syntax{
      "korvcat",
      "[--root DIR] check [VENDOR...] | export VENDOR TABLE | import VENDOR TABLE FILE.csv",
      purpose,
      {{"root", 0, "the data root (default: $KORAVEN)", "DIR"},
       {"cp437", 0, "texts stay code page 437 bytes instead of UTF-8"},
       {"append", 0, "import: add the rows after the records instead of replacing them"},
       {"add-categories", 0, "import: list a product's category the list lacks (one change with the products)"},
       {"defaults", 0, "import: columns the header lacks take a new record's values (without it such a header is refused)"},
       {"allow-empty", 0, "import: a CSV of no rows may empty a file that holds records (without it that is refused)"}},
      -1,
      "check writes its findings to standard output, one line each with what to do about it; export\n"
      "writes the CSV there. Every other message goes to standard error.\n"
      "An import refuses to run while an editor holds the data root. Export and check first play back\n"
      "what a killed editor or import left, unless another program holds the data root.\n",
      {{"0", "done; check found nothing"},
       {"1", "check found problems, or nothing was imported or exported (the reason on standard error)"},
       {"2", "a usage error"},
       {"27", "an import reached a file-size limit (ulimit -f): rolled back, nothing changed"},
       {"28", "an import filled the disk: rolled back, nothing changed"},
       {"122", "an import went over a disk quota: rolled back, nothing changed"}}};
  return syntax;
}

}  // namespace korvcat
