// The build installed as a package installs it (DESTDIR into a staging
// folder), and the installed programs run from there: they find their
// shipped data beside them, not in the source tree.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Install, ProgramsDataAndManualPagesLandWhereAPackageWantsThem) {
  testsupport::TempDir stage;
  testsupport::ProcessOptions install;
  install.args = {"--install", KORV_BUILD_DIR, "--prefix", "/usr"};
  install.env = {{"DESTDIR", stage.path()}};
  install.timeout_ms = 60000;
  auto r = testsupport::run_process(KORV_CMAKE_COMMAND, install);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;

  const std::string usr = stage.path() + "/usr";
  for (const char* file : {"bin/korv_ed", "bin/korvinst", "bin/qtxexp", "bin/telshow", "bin/korv_demo_root",
                           "share/koraven/korv_ed.hlp", "share/koraven/qtxtem.dbf", "share/koraven/demo_daily.txt",
                           "share/man/man1/korv_ed.1", "share/man/man1/tova_ed.1", "share/man/man1/korvinst.1",
                           "share/man/man1/qtxexp.1", "share/man/man1/telshow.1"})
    EXPECT_TRUE(fs::exists(usr + "/" + file)) << file;
  // The single-catalogue editor is the same program under its second name.
  ASSERT_TRUE(fs::is_symlink(usr + "/bin/tova_ed"));
  EXPECT_EQ(fs::read_symlink(usr + "/bin/tova_ed"), "korv_ed");
  EXPECT_FALSE(fs::exists(usr + "/bin/korv_keys"));  // a developer's tool stays in the build

  for (const char* program : {"korv_ed", "tova_ed", "korvinst", "qtxexp", "telshow", "korv_demo_root"}) {
    testsupport::ProcessOptions o;
    o.args = {"--version"};
    auto v = testsupport::run_process(usr + "/bin/" + program, o);
    EXPECT_EQ(v.exit_code, 0) << program << v.err;
    EXPECT_EQ(v.out, std::string(program) + " 1.28\n");
  }

  // The demo root tool takes the help file, the template and the sample
  // transactions from the installed share/koraven, and the installed export
  // makes its first table there.
  testsupport::TempDir work;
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

TEST(Install, ManualPagesRender) {
  for (const char* page : {"korv_ed", "korvinst", "qtxexp", "telshow"}) {
    const std::string path = std::string(KORV_BUILD_DIR) + "/man/" + page + ".1";
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    const std::string text = [&] {
      std::FILE* f = std::fopen(path.c_str(), "rb");
      std::string s;
      char buf[4096];
      std::size_t n;
      while (f && (n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
      if (f) std::fclose(f);
      return s;
    }();
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH EXIT STATUS", ".SH EXAMPLES", ".SH ENVIRONMENT"})
      EXPECT_NE(text.find(section), std::string::npos) << page << " lacks " << section;
    EXPECT_NE(text.find("KORV_DRIVE_"), std::string::npos) << page;
  }
}

}  // namespace
