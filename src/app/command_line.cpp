/*
 * Builds the --help description of the editor for its two start-up names, korv_ed and tova_ed,
 * from one shared maker, and hands each out as a function-local static made on first use.
 */
#include "app/command_line.hpp"

#include <string_view>

#include "editor/startup.hpp"

namespace app {

// The editor's shell, which this start-up and command table stand on.
using namespace editor;

namespace {

// Shared by both modes: the same environment block is shown whichever name the program runs under.
constexpr std::string_view kEnvironmentHelp =
    "Environment:\n"
    "  KORAVEN         the data root (korv_ed; tova_ed uses \\korvprod\\ on drive C:)\n"
    "  KORV_DRIVE_<X>  the directory a DOS drive letter X: stands for\n"
    "  ESCDELAY        milliseconds Esc waits for the rest of a key (25)\n"
    "  NO_COLOR        set: draw without colours\n"
    "\n"
    "Under the name tova_ed the program edits the single catalogue in \\korvprod\\.\n";

platform::CommandSyntax make_syntax(bool fullversion) {
  // fullversion picks the name and the argument text; tova_ed takes no argument, so its argument
  // text is empty.
  return {program_name(fullversion), fullversion ? "[VENDOR]" : "",
          fullversion ? "Edits the vendors and catalogues of the KORAVEN data root; VENDOR is the code to start on."
                      : "Edits the single catalogue of \\korvprod\\.",
          {}, -1, kEnvironmentHelp,
          {{"0", "a normal end; also after the message that the help file is missing, and under a name other "
                 "than korv_ed or tova_ed"},
           {"1", "KORAVEN is not set, or another editor holds the data root (standard error names its process)"},
           {"2", "a usage error"},
           {"129", "the terminal went away (hang-up)"},
           {"other", "an input/output failure: the operating system's error code, after \"Runtime error N\" on "
                     "standard error"}}};
}

}  // namespace

const platform::CommandSyntax& command_syntax(bool fullversion) {
  // Both statics are built the first time command_syntax is called, whichever mode is asked for,
  // and live until exit, so callers may keep the returned reference.
  static const platform::CommandSyntax korv_ed = make_syntax(true);
  static const platform::CommandSyntax tova_ed = make_syntax(false);
  return fullversion ? korv_ed : tova_ed;
}

}  // namespace app
