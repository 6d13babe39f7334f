// DOS-style paths to host paths: drive mapping, root-relative paths on C:,
// case-insensitive lookup of existing components, new names as given.
#include "platform/dos_path.hpp"

#include <gtest/gtest.h>

#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::ScopedEnv;
using testsupport::TempDir;

class HostPath : public ::testing::Test {
 protected:
  void SetUp() override {
    d.write("Data/QTX.CTL", "x");
    d.write("Data/Sub Dir/file.TXT", "x");
    d.write("both/a.txt", "lower");
    d.write("both/A.TXT", "upper");
    d.write("c_root/KORVPROD/KORAVEN.CAT", "x");
  }
  TempDir d;
  ScopedEnv drive_d{"KORV_DRIVE_D", d.path()};
  ScopedEnv drive_c{"KORV_DRIVE_C", d.file("c_root")};
  ScopedEnv drive_q{"KORV_DRIVE_Q", std::nullopt};
};

TEST_F(HostPath, MapsDrivesAndFindsNamesWithoutRegardToCase) {
  struct Case {
    const char* dos;
    std::string host;
  };
  const Case cases[] = {
      {"D:\\data\\qtx.ctl", d.file("Data/QTX.CTL")},
      {"d:\\DATA\\Qtx.Ctl", d.file("Data/QTX.CTL")},
      {"D:/data/sub dir/FILE.txt", d.file("Data/Sub Dir/file.TXT")},
      {"D:\\Data\\\\Sub Dir\\", d.file("Data/Sub Dir")},
      // The exact name wins over another spelling of it.
      {"D:\\both\\a.txt", d.file("both/a.txt")},
      {"D:\\both\\A.TXT", d.file("both/A.TXT")},
      // A name that exists in no spelling is a new one, kept as the program wrote it.
      {"D:\\data\\New.Dat", d.file("Data/New.Dat")},
      {"D:\\data\\newdir\\qtx.ctl", d.file("Data/newdir/qtx.ctl")},
      // Root-relative: on the current drive, C:.
      {"\\korvprod\\koraven.cat", d.file("c_root/KORVPROD/KORAVEN.CAT")},
      {"\\korvprod\\", d.file("c_root/KORVPROD")},
      // A drive without a mapping starts at the host root.
      {"Q:\\korv_no_such_dir\\X.DAT", "/korv_no_such_dir/X.DAT"},
      // Host paths pass through.
      {"/korv_no_such_dir/x", "/korv_no_such_dir/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    EXPECT_EQ(platform::host_path(c.dos), c.host);
  }
}

TEST_F(HostPath, ResolvesRelativePathsFromTheCurrentDirectory) {
  testsupport::ScopedCwd cwd(d.path());
  EXPECT_EQ(platform::host_path("data\\qtx.ctl"), "Data/QTX.CTL");
  EXPECT_EQ(platform::host_path("qtx.ctl"), "qtx.ctl");
  EXPECT_EQ(platform::host_path(""), ".");
}

TEST(Fixpath, AppendsTheSeparatorOfThePath) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", "\\"},
      {"C:\\KORAVEN", "C:\\KORAVEN\\"},
      {"C:\\KORAVEN\\", "C:\\KORAVEN\\"},
      {"KORV", "KORV\\"},
      {"C:", "C:\\"},
      {"/srv/koraven", "/srv/koraven/"},
      {"/srv/koraven/", "/srv/koraven/"},
      {"/srv/mixed\\dir", "/srv/mixed\\dir\\"},  // a backslash makes it DOS-style
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(platform::fixpath(c.in), c.out);
    EXPECT_EQ(platform::fixpath(platform::fixpath(c.in)), c.out);
  }
}

TEST(BaseName, DropsDirectoryAndExtension) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"C:\\BIN\\KORV_ED.EXE", "KORV_ED"},
      {"/usr/local/bin/tova_ed", "tova_ed"},
      {"./build/korv_ed", "korv_ed"},
      {"TOVA_ED", "TOVA_ED"},
      {"C:TOVA_ED.EXE", "TOVA_ED"},
      {"/opt/x.y/prog", "prog"},
      {".hidden", ".hidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(platform::base_name_without_extension(c.in), c.out);
  }
}

}  // namespace
