// The build installed as a package installs it (DESTDIR into a staging
// folder), and the installed programs run from there: they find their
// shipped data and the distribution folder beside them, not in the source
// tree.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

const char* const kPrograms[] = {"korv_ed", "tova_ed", "korvinst", "qtxexp", "telshow", "korvcat", "korvsales", "korv_demo_root"};

// Installs the build under <stage>/usr; the path of usr.
std::string install_into(const TempDir& stage) {
  testsupport::ProcessOptions install;
  install.args = {"--install", KORV_BUILD_DIR, "--prefix", "/usr"};
  install.env = {{"DESTDIR", stage.path()}};
  install.timeout_ms = 60000;
  auto r = testsupport::run_process(KORV_CMAKE_COMMAND, install);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  return stage.path() + "/usr";
}

TEST(Install, ProgramsDataAndManualPagesLandWhereAPackageWantsThem) {
  TempDir stage;
  const std::string usr = install_into(stage);
  for (const char* file :
       {"bin/korv_ed", "bin/korvinst", "bin/qtxexp", "bin/telshow", "bin/korvcat", "bin/korvsales", "bin/korv_demo_root",
        "share/koraven/korv_ed.hlp", "share/koraven/qtxtem.dbf", "share/koraven/demo_daily.txt",
        "share/koraven/dist/qtx.zip", "share/koraven/dist/docs.zip", "share/koraven/dist/korv_ed.hlp",
        "share/koraven/dist/readme.txt", "share/man/man1/korv_ed.1", "share/man/man1/korvinst.1",
        "share/man/man1/qtxexp.1", "share/man/man1/telshow.1", "share/man/man1/korvcat.1", "share/man/man1/korvsales.1",
        "share/man/man1/korv_demo_root.1", "share/man/man7/koraven.7", "share/doc/koraven/README.md",
        "share/doc/koraven/LICENSE", "share/doc/koraven/examples/koraven-export.service",
        "share/doc/koraven/examples/koraven-export.timer", "share/doc/koraven/examples/koraven-export.crontab"})
    EXPECT_TRUE(fs::exists(usr + "/" + file)) << file;
  // The single-catalogue editor is the same program under its second name,
  // and its page the editor's.
  for (const char* link : {"bin/tova_ed", "share/man/man1/tova_ed.1"}) {
    ASSERT_TRUE(fs::is_symlink(usr + "/" + link)) << link;
    EXPECT_EQ(fs::read_symlink(usr + "/" + link).string().rfind("korv_ed", 0), 0u) << link;
  }
  EXPECT_FALSE(fs::exists(usr + "/bin/korv_keys"));  // a developer's tool stays in the build

  for (const char* program : kPrograms) {
    testsupport::ProcessOptions o;
    o.args = {"--version"};
    auto v = testsupport::run_process(usr + "/bin/" + program, o);
    EXPECT_EQ(v.exit_code, 0) << program << v.err;
    EXPECT_EQ(v.out.rfind(std::string(program) + " 1.28\nCopyright the Koraven store developers.\n", 0), 0u)
        << v.out;
  }

  // The demo root tool takes the help file, the template and the sample
  // transactions from the installed share/koraven, and the installed export
  // makes its first table there.
  TempDir work;
  testsupport::ProcessOptions demo;
  demo.cwd = work.path();
  demo.args = {"demo"};
  auto made = testsupport::run_process(usr + "/bin/korv_demo_root", demo);
  ASSERT_EQ(made.exit_code, 0) << made.out << made.err;
  EXPECT_EQ(work.read("demo/korv_ed.hlp"), stage.read("usr/share/koraven/korv_ed.hlp"));

  testsupport::ProcessOptions exp;
  exp.cwd = work.file("demo");
  auto exported = testsupport::run_process(usr + "/bin/qtxexp", exp);
  EXPECT_EQ(exported.exit_code, 0) << exported.out << exported.err;
  EXPECT_NE(exported.out.find("3 records processed"), std::string::npos) << exported.out;
  EXPECT_FALSE(work.exists("demo/QTX/daily.txt"));
}

// Without KORV_DRIVE_A the installed korvinst's default "A:\" is the
// distribution folder installed beside it: accepting every default installs.
TEST(Install, InstalledKorvinstFindsItsDistributionWithoutDriveA) {
  TempDir stage;
  const std::string usr = install_into(stage);
  const std::string dist = fs::canonical(usr + "/share/koraven/dist").string();

  testsupport::ProcessOptions help;
  help.args = {"--help"};
  help.env = {{"KORV_DRIVE_A", std::nullopt}};
  auto h = testsupport::run_process(usr + "/bin/korvinst", help);
  EXPECT_EQ(h.exit_code, 0);
  EXPECT_NE(h.out.find("KORV_DRIVE_X"), std::string::npos) << h.out;
  EXPECT_NE(h.out.find("  " + dist + "\n"), std::string::npos) << h.out;

  TempDir c;
  testsupport::PtyOptions o;
  o.env = {{"KORV_DRIVE_A", std::nullopt}, {"KORV_DRIVE_C", c.path()}, {"KORAVEN", std::nullopt}};
  o.cwd = c.path();
  testsupport::PtySession s(usr + "/bin/korvinst", o);
  for (const char* title : {" Koraven Install ", " QTX.CTL Information ", " QTXSEND.CTL Information ",
                            " FIDO.CTL Information "}) {
    ASSERT_TRUE(s.wait_for_text(title)) << s.dump();
    s.wait_quiet();
    s.function_key(10);
    ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains(title); })) << title << s.dump();
  }
  EXPECT_EQ(s.wait_exit(), 0) << s.dump();
  s.pump(100);
  EXPECT_TRUE(s.screen_contains("export KORAVEN='" + fs::canonical(c.path()).string() + "/KORAVEN/'")) << s.dump();
  EXPECT_EQ(c.read("KORAVEN/qtx/qtxtem.dbf"), stage.read("usr/share/koraven/qtxtem.dbf"));
  EXPECT_TRUE(c.exists("KORAVEN/docs/koraven.txt"));
  for (const char* f : {"qtx.zip", "docs.zip", "korv_ed.hlp", "readme.txt"})
    EXPECT_EQ(c.read(std::string("KORAVEN/") + f), stage.read(std::string("usr/share/koraven/dist/") + f)) << f;
}

// Code points of a UTF-8 line, as a terminal gives them columns.
std::size_t columns(const std::string& line) {
  std::size_t n = 0;
  for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Markup the page's source meant as bold or underline but that reached the
// reader as it was typed: "_N_", "__X_", "*word*".
bool literal_markup(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c != '_' && c != '*') continue;
    const bool starts_word = i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1]));
    const std::size_t close = line.find(c, i + 1);
    if (!starts_word || close == std::string::npos || close == i + 1) continue;
    const std::string inside = line.substr(i + 1, close - i - 1);
    const bool word = inside.find(' ') == std::string::npos;
    const bool ends_word = close + 1 == line.size() || !std::isalnum(static_cast<unsigned char>(line[close + 1]));
    if (word && ends_word && std::isalnum(static_cast<unsigned char>(inside.front()))) return true;
  }
  return line.find("\\f") != std::string::npos;
}

TEST(Install, ManualPagesRender) {
  const std::optional<std::string> man = testsupport::find_on_path("man");
  const std::vector<std::string> pages = {"korv_ed.1", "tova_ed.1", "korvinst.1", "qtxexp.1",
                                          "telshow.1", "korvcat.1", "korvsales.1", "korv_demo_root.1", "koraven.7"};
  for (const std::string& page : pages) {
    const std::string name = page.substr(0, page.size() - 2);
    const std::string path = std::string(KORV_BUILD_DIR) + "/man/" + page;
    const std::string text = [&] {
      std::FILE* f = std::fopen(path.c_str(), "rb");
      std::string s;
      char buf[4096];
      std::size_t n;
      while (f && (n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
      if (f) std::fclose(f);
      return s;
    }();
    ASSERT_FALSE(text.empty()) << path;
    for (const char* section : {".SH NAME", ".SH SEE ALSO"})
      EXPECT_NE(text.find(section), std::string::npos) << page << " lacks " << section;
    // Every page leads to every other one.
    const std::string see_also = text.substr(text.find(".SH SEE ALSO"));
    for (const std::string& other : pages) {
      const std::string other_name = other.substr(0, other.size() - 2);
      if (other_name == name || other_name == "tova_ed" || (name == "tova_ed" && other_name == "korv_ed")) continue;
      EXPECT_NE(see_also.find(other_name), std::string::npos) << page << "'s SEE ALSO lacks " << other;
    }
    if (name == "koraven") continue;
    EXPECT_NE(text.find(".SH EXIT STATUS"), std::string::npos) << page << " lacks EXIT STATUS";
    // The screen programs, the export and the viewer take DOS paths.
    if (name != "korvcat" && name != "korv_demo_root") {
      for (const char* section : {".SH EXAMPLES", ".SH ENVIRONMENT"})
        EXPECT_NE(text.find(section), std::string::npos) << page << " lacks " << section;
      EXPECT_NE(text.find("KORV_DRIVE_"), std::string::npos) << page;
    }
  }
  // "man -l" reads each page of the build tree as a reader would, on a
  // terminal of 80 columns: no line is longer, and no markup shows as typed.
  if (!man) GTEST_SKIP() << "man is not installed (Debian package man-db)";
  for (const std::string& page : pages) {
    testsupport::ProcessOptions o;
    o.args = {"-l", std::string(KORV_BUILD_DIR) + "/man/" + page};
    o.env = {{"MANWIDTH", "80"}, {"MAN_KEEP_FORMATTING", std::nullopt}, {"LC_ALL", "C.UTF-8"}};
    auto shown = testsupport::run_process(*man, o);
    EXPECT_EQ(shown.exit_code, 0) << page << shown.err;
    EXPECT_NE(shown.out.find("NAME"), std::string::npos) << page << shown.out << shown.err;
    std::istringstream lines(shown.out);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(columns(line), 80u) << page << ": " << line;
      EXPECT_FALSE(literal_markup(line)) << page << ": " << line;
    }
  }
}

// The overview is found by subject, as "apropos koraven" finds it once
// mandb has indexed the installed pages.
TEST(Install, AproposFindsTheOverview) {
  const auto mandb = testsupport::find_on_path("mandb");
  const auto apropos = testsupport::find_on_path("apropos");
  if (!mandb || !apropos) GTEST_SKIP() << "mandb or apropos is not installed (Debian package man-db)";
  TempDir stage;
  const std::string man_dir = install_into(stage) + "/share/man";
  testsupport::ProcessOptions index;
  index.args = {"-q", "-c", man_dir};
  index.timeout_ms = 60000;
  auto indexed = testsupport::run_process(*mandb, index);
  ASSERT_EQ(indexed.exit_code, 0) << indexed.err;
  testsupport::ProcessOptions ask;
  ask.args = {"koraven"};
  ask.env = {{"MANPATH", man_dir}, {"LC_ALL", "C.UTF-8"}};
  auto found = testsupport::run_process(*apropos, ask);
  EXPECT_EQ(found.exit_code, 0) << found.err;
  EXPECT_NE(found.out.find("koraven (7)"), std::string::npos) << found.out;
}

}  // namespace
