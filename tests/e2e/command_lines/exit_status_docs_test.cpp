// Each program's exit statuses as --help prints them from the program's
// own list, against the EXIT STATUS of its manual page and its table in
// the README, both ways: no code is documented that the program does not
// name, and none the program names is left out.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"

namespace {

using Codes = std::set<std::string>;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The codes under "Exit status:": "  <code>  <meaning>", the meaning's
// further lines indented deeper.
Codes from_help(const std::string& help) {
  Codes codes;
  bool in_table = false;
  for (const std::string& line : lines_of(help)) {
    if (line == "Exit status:") {
      in_table = true;
    } else if (in_table && line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' ') {
      codes.insert(line.substr(2, line.find("  ", 2) - 2));
    } else if (in_table && line.rfind("  ", 0) != 0) {
      in_table = false;
    }
  }
  return codes;
}

// The terms of the page's EXIT STATUS list: "*0*", "*128+N*", "_other_".
Codes from_manual(const std::string& page) {
  Codes codes;
  bool in_section = false;
  for (const std::string& line : lines_of(page)) {
    if (line.rfind("# ", 0) == 0) {
      in_section = line == "# EXIT STATUS";
    } else if (in_section && line.size() > 2 && (line.front() == '*' || line.front() == '_') &&
               line.back() == line.front()) {
      codes.insert(line.substr(1, line.size() - 2));
    }
  }
  return codes;
}

// The first column of the table under "#### <heading>" in the README.
Codes from_readme(const std::string& readme, const std::string& heading) {
  Codes codes;
  bool in_section = false;
  for (const std::string& line : lines_of(readme)) {
    if (line.rfind("#", 0) == 0) {
      in_section = line == "#### " + heading;
    } else if (in_section && line.rfind("| ", 0) == 0) {
      const std::string code = line.substr(2, line.find(" |", 2) - 2);
      if (code != "Code") codes.insert(code);
    }
  }
  return codes;
}

std::string joined(const Codes& codes) {
  std::string out;
  for (const std::string& c : codes) out += (out.empty() ? "" : ", ") + c;
  return out;
}

TEST(ExitStatusDocs, HelpManualPageAndReadmeNameTheSameCodes) {
  const std::string readme = platform::read_file(testsupport::source_file("README.md"));
  const struct {
    const char* program;
    const char* page;
    const char* readme_heading;
  } programs[] = {
      {"qtxexp", "qtxexp.1", "qtxexp"},
      {"korvcat", "korvcat.1", "korvcat"},
      {"telshow", "telshow.1", "telshow"},
      {"korvinst", "korvinst.1", "korvinst"},
      {"korv_ed", "korv_ed.1", "korv_ed and tova_ed"},
      {"korv_demo_root", "korv_demo_root.1", "korv_demo_root"},
      {"korvsales", "korvsales.1", "korvsales"},
  };
  for (const auto& p : programs) {
    testsupport::ProcessOptions o;
    o.args = {"--help"};
    const auto help = testsupport::run_process(testsupport::built_program(p.program), o);
    ASSERT_EQ(help.exit_code, 0) << p.program;
    const Codes listed = from_help(help.out);
    ASSERT_TRUE(listed.count("0") && listed.count("2")) << p.program << ": " << help.out;
    const Codes manual =
        from_manual(platform::read_file(testsupport::source_file(std::string("docs/man/") + p.page + ".scd")));
    EXPECT_EQ(joined(manual), joined(listed)) << p.program << ": the manual page against --help";
    EXPECT_EQ(joined(from_readme(readme, p.readme_heading)), joined(listed))
        << p.program << ": the README against --help";
  }
}

// The help wraps each meaning inside 80 columns under its own start.
TEST(ExitStatusDocs, HelpTablesFitEightyColumns) {
  for (const char* program : {"qtxexp", "korvcat", "telshow", "korvinst", "korv_ed", "korv_demo_root", "korvsales"}) {
    testsupport::ProcessOptions o;
    o.args = {"--help"};
    const auto help = testsupport::run_process(testsupport::built_program(program), o);
    const std::size_t table = help.out.find("Exit status:\n");
    ASSERT_NE(table, std::string::npos) << program;
    for (const std::string& line : lines_of(help.out.substr(table)))
      EXPECT_LT(line.size(), 80u) << program << ": " << line;
  }
}

}  // namespace
