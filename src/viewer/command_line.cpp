/*
 * Runs telshow from the command line: the syntax table drives the parser, and its operands go to
 * telshow() with an Output that writes to standard output. With --utf8, that output passes through
 * the UTF-8 preview sink first. A file read from standard input gets NoKeyWait, so no pause waits
 * for a key; any other file gets the terminal's keys. A kNotShown result is thrown as a
 * platform::Failure carrying the reason, a kUsage result as a platform::UsageError, and kShown is
 * returned as it is.
 */
#include "viewer/command_line.hpp"

#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "platform/failure.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/not_shown.hpp"
#include "viewer/output.hpp"
#include "viewer/printfile.hpp"
#include "viewer/telshow.hpp"
#include "viewer/utf8_preview.hpp"

namespace viewer {

const platform::CommandSyntax& command_syntax() {
  static const platform::CommandSyntax syntax{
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
  return syntax;
}

int run_telshow(int argc, char** argv) {
  const platform::CommandSyntax& syntax = command_syntax();
  const platform::CommandLine cl = platform::parse_command_line(argc, argv, syntax, std::cout, std::cerr);
  // When the parser has already answered (help, version or a bad option), its status ends the run
  // before any output is set up.
  if (cl.exit_status) return *cl.exit_status;

  std::vector<std::string_view> args(cl.operands.begin(), cl.operands.end());
  FdSink stdout_sink(STDOUT_FILENO, "standard output");
  Utf8PreviewSink preview(stdout_sink);
  // The preview sink converts each block and hands it on to stdout_sink; the cast gives both
  // branches of the conditional one common type.
  Output out(cl.has("utf8") ? static_cast<ByteSink&>(preview) : stdout_sink);
  // A message read from standard input leaves no keyboard for a pause.
  TerminalKeyWait terminal_keys;
  NoKeyWait no_keys;
  const bool from_input = !args.empty() && args.front() == kStandardInput;
  KeyWait& keys = from_input ? static_cast<KeyWait&>(no_keys) : terminal_keys;
  const int status = telshow(args, out, keys);
  // args cannot be empty here, since telshow answers an empty list with kUsage.
  if (status == kNotShown) throw platform::Failure(syntax.program, not_shown_reason(args.front()), kNotShown);
  // The caller saw the usage line; the sysop's log gets the synopsis of --help.
  if (status == kUsage) throw platform::UsageError(syntax, "no file named");
  return status;
}

}  // namespace viewer
