// The build installed as a package installs it (DESTDIR into a staging
// folder), and the installed programs run from there: they find their
// shipped data and the distribution folder beside them, not in the source
// tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
        "share/man/man1/qtxexp.1", "share/man/man1/telshow.1", "share/man/man1/korvsales.1",
        "share/doc/koraven/README.md",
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

TEST(Install, ManualPagesRender) {
  const std::optional<std::string> man = testsupport::find_on_path("man");
  for (const char* page : {"korv_ed", "tova_ed", "korvinst", "qtxexp", "telshow", "korvcat", "korvsales"}) {
    const std::string path = std::string(KORV_BUILD_DIR) + "/man/" + page + ".1";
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
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH EXIT STATUS"})
      EXPECT_NE(text.find(section), std::string::npos) << page << " lacks " << section;
    // The screen programs, the export and the viewer take DOS paths.
    if (std::string(page) != "korvcat") {
      for (const char* section : {".SH EXAMPLES", ".SH ENVIRONMENT"})
        EXPECT_NE(text.find(section), std::string::npos) << page << " lacks " << section;
      EXPECT_NE(text.find("KORV_DRIVE_"), std::string::npos) << page;
    }
    // "man -l" reads the page of the build tree as a reader would.
    if (man) {
      testsupport::ProcessOptions o;
      o.args = {"-l", path};
      o.env = {{"MANWIDTH", "80"}, {"MAN_KEEP_FORMATTING", std::nullopt}};
      auto shown = testsupport::run_process(*man, o);
      EXPECT_EQ(shown.exit_code, 0) << page << shown.err;
      EXPECT_NE(shown.out.find("NAME"), std::string::npos) << page << shown.out << shown.err;
    }
  }
}

}  // namespace
