// The Debian package that scripts/package.sh makes of this build, unpacked
// into a temporary folder: its fields, its files, and its programs running
// from there with the distribution folder found beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Every call through this helper gets the same generous 120-second limit, since building the
// package and unpacking it can take far longer than a single program run.
testsupport::ProcessResult run(const std::string& program, const std::vector<std::string>& args) {
  testsupport::ProcessOptions o;
  o.args = args;
  o.timeout_ms = 120000;
  return testsupport::run_process(program, o);
}

TEST(Package, BuildsAndItsProgramsRunFromWhereItIsUnpacked) {
  const auto dpkg_deb = testsupport::find_on_path("dpkg-deb");
  // Both tools must be on the PATH; without either one the test is skipped rather than failed.
  if (!dpkg_deb || !testsupport::find_on_path("dpkg-shlibdeps"))
    GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps is not installed (Debian package dpkg-dev)";
  // If no sh is found on the PATH, the bare name is passed on as it stands.
  const std::string sh = testsupport::find_on_path("sh").value_or("sh");

  TempDir out;
  auto built = run(sh, {testsupport::source_file("scripts/package.sh"), "--build-dir", KORV_BUILD_DIR, "--output",
                        out.path()});
  ASSERT_EQ(built.exit_code, 0) << built.out << built.err;
  // The script's first line of output is taken as the package's path; with no newline, find gives
  // npos and the whole output is used.
  const std::string deb = built.out.substr(0, built.out.find('\n'));
  EXPECT_EQ(fs::path(deb).parent_path(), fs::path(out.path()));
  // Only the start of the file name is fixed, name_version-revision_, so any architecture may
  // follow it.
  EXPECT_EQ(fs::path(deb).filename().string().rfind("koraven_1.28-1_", 0), 0u) << deb;
  ASSERT_TRUE(fs::exists(deb)) << deb;

  // Dependencies worked out from the programs' libraries.
  auto fields = run(*dpkg_deb, {"-f", deb, "Package", "Version", "Depends"});
  // The trailing newline makes the match exact: "Version: 1.28-10" would not pass for "Version:
  // 1.28-1".
  EXPECT_NE(fields.out.find("Package: koraven\n"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("Version: 1.28-1\n"), std::string::npos) << fields.out;
  for (const char* library : {"libc6", "libncursesw6", "libzip4", "libstdc++6"})
    EXPECT_NE(fields.out.find(library), std::string::npos) << library << " in " << fields.out;

  const std::string root = out.file("root");
  // The package is unpacked into a folder inside the output folder, so the built .deb sits beside
  // it.
  ASSERT_EQ(run(*dpkg_deb, {"-x", deb, root}).exit_code, 0);
  const std::string usr = root + "/usr";
  for (const char* file :
       {"share/man/man1/korv_ed.1.gz", "share/man/man1/korvinst.1.gz", "share/man/man7/koraven.7.gz", "share/doc/koraven/copyright",
        "share/doc/koraven/changelog.Debian.gz", "share/doc/koraven/README.md",
        "share/doc/koraven/examples/koraven-export.service", "share/doc/koraven/examples/koraven-export.timer",
        "share/doc/koraven/examples/koraven-export.crontab", "share/koraven/dist/qtx.zip",
        "share/koraven/dist/docs.zip", "share/koraven/dist/korv_ed.hlp", "share/koraven/dist/readme.txt"})
    EXPECT_TRUE(fs::exists(usr + "/" + file)) << file;
  EXPECT_FALSE(fs::exists(usr + "/share/doc/koraven/LICENSE")) << "the copyright file holds it";
  // The link targets are compared whole, so they must be bare relative names that still resolve
  // wherever the tree is unpacked.
  EXPECT_EQ(fs::read_symlink(usr + "/bin/tova_ed"), "korv_ed");
  EXPECT_EQ(fs::read_symlink(usr + "/share/man/man1/tova_ed.1.gz"), "korv_ed.1.gz");
  // Stripped: smaller than the same program in the build.
  EXPECT_LT(fs::file_size(usr + "/bin/qtxexp"), fs::file_size(testsupport::built_program("qtxexp")));

  // tova_ed runs through its symlink but must still print its own name, not korv_ed's.
  for (const char* program : {"korv_ed", "tova_ed", "korvinst", "qtxexp", "telshow", "korvcat", "korvsales", "korv_demo_root"}) {
    auto v = run(usr + "/bin/" + program, {"--version"});
    EXPECT_EQ(v.exit_code, 0) << program << v.err;
    EXPECT_EQ(v.out.rfind(std::string(program) + " 1.28\nCopyright the Koraven store developers.\n", 0), 0u)
        << v.out;
  }
  // korvinst's drive A: without KORV_DRIVE_A: the package's distribution folder.
  testsupport::ProcessOptions help;
  help.args = {"--help"};
  // KORV_DRIVE_A is taken out of the environment, so korvinst falls back to its own default for
  // drive A:.
  help.env = {{"KORV_DRIVE_A", std::nullopt}};
  auto h = testsupport::run_process(usr + "/bin/korvinst", help);
  // The canonical path must appear indented by two spaces on a line of its own.
  EXPECT_NE(h.out.find("  " + fs::canonical(usr + "/share/koraven/dist").string() + "\n"), std::string::npos)
      << h.out;
}

}  // namespace
