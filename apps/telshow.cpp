#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "platform/command_line.hpp"
#include "platform/run_program.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/not_shown.hpp"
#include "viewer/output.hpp"
#include "viewer/printfile.hpp"
#include "viewer/telshow.hpp"
#include "viewer/utf8_preview.hpp"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, [](int ac, char** av) {
    const platform::CommandSyntax syntax{
        "telshow", "[--utf8] {filename.msg | -}",
        "Shows a message file to a caller, its Synchronet Ctrl-A colour codes turned into ANSI colours;\n"
        "- shows standard input.",
        {{"utf8", 'u', "turn code page 437 into UTF-8, to preview a file on a local UTF-8 terminal"}},
        -1,
        "The file goes to standard output; why it was not shown, to standard error.\n",
        {{"0", "shown"},
         {"1", "not shown: missing, unreadable, a directory, locked, too large, or a FIFO no one opened for "
               "writing within 3 seconds"},
         {"2", "no file named, or a usage error"},
         {"other", "writing the output failed: the operating system's error code"}}};
    const platform::CommandLine cl = platform::parse_command_line(ac, av, syntax, std::cout, std::cerr);
    if (cl.exit_status) return *cl.exit_status;

    std::vector<std::string_view> args(cl.operands.begin(), cl.operands.end());
    viewer::FdSink stdout_sink(STDOUT_FILENO, "standard output");
    viewer::Utf8PreviewSink preview(stdout_sink);
    viewer::Output out(cl.has("utf8") ? static_cast<viewer::ByteSink&>(preview) : stdout_sink);
    // A message read from standard input leaves no keyboard for a pause.
    viewer::TerminalKeyWait terminal_keys;
    viewer::NoKeyWait no_keys;
    const bool from_input = !args.empty() && args.front() == viewer::kStandardInput;
    viewer::KeyWait& keys = from_input ? static_cast<viewer::KeyWait&>(no_keys) : terminal_keys;
    const int status = viewer::telshow(args, out, keys);
    if (status == viewer::kNotShown)
      throw platform::Failure(syntax.program, viewer::not_shown_reason(args.front()), viewer::kNotShown);
    // The caller saw the usage line; the sysop's log gets the synopsis of --help.
    if (status == viewer::kUsage) throw platform::UsageError(syntax, "no file named");
    return status;
  });
}
