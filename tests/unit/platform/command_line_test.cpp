// The one reading of command lines: help, version, usage errors, operands.
#include "platform/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The parse result, with what was written to standard output and standard error captured as text.
struct Parsed {
  platform::CommandLine cl;
  std::string out, err;
};

// Builds argv as main gets it, "prog" first and a null at the end. The syntax has one option with
// a short letter and one with none; a max_operands of -1 lets any number through, as the
// three-operand case shows.
Parsed parse(std::vector<std::string> args, int max_operands = -1) {
  const platform::CommandSyntax syntax{"prog", "[--utf8] FILE", "Does a thing.",
                                   {{"utf8", 'u', "convert"}, {"quiet", 0, "say less"}}, max_operands,
                                   "Environment: none.\n"};
  args.insert(args.begin(), "prog");
  std::vector<char*> argv;
  // Each pointer points into a string of args, so args must not be changed until the parse is
  // done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  Parsed p{platform::parse_command_line(static_cast<int>(args.size()), argv.data(), syntax, out, err), {}, {}};
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLine, HelpVersionAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int max_operands;
    std::optional<int> status;
    std::string out_has, err_has;
  };
  const std::string version = "prog " + std::string(platform::release_version()) + "\n";
  // A nullopt status means the program goes on to run, 0 that help or version was printed, and
  // kUsageError a refusal. Options count anywhere until --, after which everything is an operand.
  // An unknown option is reported even when --help is also given.
  const Case cases[] = {
      {{"--help"}, -1, 0, "Usage: prog [--utf8] FILE\nDoes a thing.", ""},
      {{"-h"}, -1, 0, "  -u, --utf8", ""},
      {{"--help"}, -1, 0, "      --quiet", ""},
      {{"--help"}, -1, 0, "Environment: none.", ""},
      {{"file", "--help"}, -1, 0, "Usage: prog", ""},  // options anywhere
      {{"--version"}, -1, 0, version, ""},
      {{"-V"}, -1, 0, version, ""},
      {{"--version"}, -1, 0, version + "Copyright the Koraven store developers.\nLicense MIT: ", ""},
      {{"--bogus"}, -1, platform::kUsageError, "", "prog: unrecognized option '--bogus'\n"},
      {{"-x"}, -1, platform::kUsageError, "", "prog: invalid option -- 'x'\n"},
      {{"--utf8=yes"}, -1, platform::kUsageError, "", "prog: unrecognized option '--utf8=yes'\n"},
      {{"--bogus", "--help"}, -1, platform::kUsageError, "", "Try 'prog --help' for more information.\n"},
      {{"extra"}, 0, platform::kUsageError, "", "prog: takes no arguments, got 'extra'\n"},
      {{"a", "b"}, 1, platform::kUsageError, "", "prog: too many arguments\n"},
      {{"a", "b", "c"}, -1, std::nullopt, "", ""},
      {{"--", "--help"}, -1, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    Parsed p = parse(c.args, c.max_operands);
    EXPECT_EQ(p.cl.exit_status, c.status);
    // find of an empty string returns 0, so an empty out_has or err_has always passes and only the
    // other stream is checked.
    EXPECT_NE(p.out.find(c.out_has), std::string::npos) << p.out;
    EXPECT_NE(p.err.find(c.err_has), std::string::npos) << p.err;
    // Help and version never on standard error; a usage error never on standard output.
    if (c.status == 0) {
      EXPECT_EQ(p.err, "");
    }
    if (c.status == platform::kUsageError) {
      EXPECT_EQ(p.out, "");
      // Every usage error is followed by the usage line.
      EXPECT_NE(p.err.find("Usage: prog"), std::string::npos) << p.err;
    }
  }
}

TEST(CommandLine, OptionsAndOperandsInOrder) {
  Parsed p = parse({"one", "-u", "two", "--quiet", "--", "--three", "-u"});
  // No exit status: the program goes on with these options and operands.
  EXPECT_FALSE(p.cl.exit_status);
  EXPECT_TRUE(p.cl.has("utf8"));
  EXPECT_TRUE(p.cl.has("quiet"));
  // Operands keep their order around the options, and after -- even -u and --three are operands.
  EXPECT_EQ(p.cl.operands, (std::vector<std::string>{"one", "two", "--three", "-u"}));
  EXPECT_EQ(p.out + p.err, "");

  Parsed again = parse({"plain"});  // a second scan starts afresh
  EXPECT_FALSE(again.cl.has("utf8"));
  EXPECT_EQ(again.cl.operands, (std::vector<std::string>{"plain"}));
}

}  // namespace

namespace {

// A usage error the program finds itself reads as the parser's own.
TEST(CommandLine, UsageErrorFoundAfterParsingReadsAsTheParsersOwn) {
  // No options and no environment text: only the name and usage line reach the report.
  const platform::CommandSyntax syntax{"prog", "[--utf8] FILE", "Does a thing.", {}, -1, {}};
  const platform::UsageError e(syntax, "no FILE given");
  EXPECT_EQ(e.exit_code(), platform::kUsageError);
  // The report names the program from the syntax, not the name passed in, then gives the usage
  // line and the hint, with no final line end.
  EXPECT_EQ(e.report_for("started_as"),
            "prog: no FILE given\nUsage: prog [--utf8] FILE\nTry 'prog --help' for more information.");
}

}  // namespace
