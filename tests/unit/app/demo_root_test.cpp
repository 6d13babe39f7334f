/*
 * Checks what make_demo_root lays out under a new root, that a second call changes nothing, the
 * modes of the folders that hold bank details, and how a relative root ends up in the control
 * files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "catalogue/category_list.hpp"
#include "catalogue/vendor_file.hpp"
#include "ctlfiles/qtx_ctl.hpp"
#include "ctlfiles/qtxsend_ctl.hpp"
#include "app/demo_root.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(DemoRoot, MadeOnceWithVendorsCataloguesAndControlFiles) {
  testsupport::TempDir dir;
  const std::string root = dir.file("demo");
  // The three texts become the help file, the export template table and the sample day file, as
  // the checks below read them back.
  ASSERT_TRUE(app::make_demo_root(root, {"help\r\n", "template", "daily\r\n"}));

  const std::string korvdir = root + "/";
  const auto vendors = catalogue::read_vendors(korvdir);
  ASSERT_EQ(vendors.size(), 3u);
  for (const auto& v : vendors) {
    for (const char* f : {"koraven.cat", "koraven.cgy", "koraven.shp", "koraven.pay", "vendname.msg"})
      EXPECT_TRUE(dir.exists("demo/" + v.code + "/" + f)) << v.code << " " << f;
    EXPECT_FALSE(catalogue::read_categories(korvdir + v.code + "/koraven.cgy").empty()) << v.code;
    // The catalogue must be a whole number of 616-byte units, and more than one of them.
    EXPECT_EQ(dir.read("demo/" + v.code + "/koraven.cat").size() % 616, 0u);
    EXPECT_GT(dir.read("demo/" + v.code + "/koraven.cat").size(), 616u);
  }
  EXPECT_EQ(dir.read("demo/korv_ed.hlp"), "help\r\n");
  // Where the settings send the export for its template table.
  EXPECT_EQ(dir.read("demo/QTX/qtxtem.dbf"), "template");
  EXPECT_EQ(dir.read("demo/QTX/daily.txt"), "daily\r\n");
  EXPECT_EQ(ctlfiles::default_merchant_id(korvdir), "DEMO1");
  EXPECT_TRUE(dir.exists("demo/QTXSEND.CTL"));
  EXPECT_TRUE(dir.exists("demo/FIDO.CTL"));

  const std::string before = dir.read("demo/koraven.vnd");
  // A second call on an existing root returns false and leaves the vendor file and the help file
  // as the first call wrote them.
  EXPECT_FALSE(app::make_demo_root(root, {"other\r\n", "other", "other"}));
  EXPECT_EQ(dir.read("demo/koraven.vnd"), before);
  EXPECT_EQ(dir.read("demo/korv_ed.hlp"), "help\r\n");
}

// The QTX and DBF folders and the sample day hold callers' bank details: the
// owner's alone.
TEST(DemoRoot, BankDetailsAreTheOwnersAlone) {
  testsupport::TempDir dir;
  // With a umask of 022, a folder the code does not restrict itself comes out 0755; the old mask
  // is put back before the ASSERT, which could otherwise return early with the mask still changed.
  const mode_t was = ::umask(022);
  const bool made = app::make_demo_root(dir.file("demo"), {"help\r\n", "template", "daily\r\n"});
  ::umask(was);
  ASSERT_TRUE(made);
  const struct {
    const char* folder;
    unsigned mode;
  } cases[] = {{"demo/QTX", 0700}, {"demo/DBFILES", 0700}, {"demo/DOCS", 0755}, {"demo/QTX/daily.txt", 0600}};
  for (const auto& c : cases) {
    struct stat st {};
    ASSERT_EQ(::stat(dir.file(c.folder).c_str(), &st), 0) << c.folder;
    // Masking with 07777 removes the file-type bits from st_mode and keeps the permission, setuid,
    // setgid and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.folder;
  }
}

// The settings name the root as the programs will find it from anywhere,
// and the upload sends the tables from where the export leaves them.
TEST(DemoRoot, ARelativeDirectoryIsStoredAbsoluteAndTheControlFilesAgree) {
  testsupport::TempDir dir;
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const bool made = app::make_demo_root("sub/../demo", {"help\r\n", "template", ""});
  // The working directory is put back before the ASSERT, which would otherwise return from the
  // test and leave it inside the temporary folder.
  std::filesystem::current_path(was);
  ASSERT_TRUE(made);

  const std::string root = std::filesystem::canonical(dir.file("demo")).string() + "/";
  const ctlfiles::QtxCtl qtx = ctlfiles::load_qtx_ctl(root);
  EXPECT_EQ(qtx.xtrn_path, root + "QTX/");
  EXPECT_EQ(qtx.dbf_path, root + "DBFILES/");
  EXPECT_EQ(ctlfiles::load_qtxsend_ctl(root, ctlfiles::Writer::Editor).dbfiles, qtx.dbf_path);
  EXPECT_EQ(dir.read("demo/QTX/qtxtem.dbf"), "template");
  EXPECT_FALSE(dir.exists("demo/QTX/daily.txt"));  // none shipped, none made
  // Resolving sub/.. must leave no sub folder behind.
  EXPECT_FALSE(dir.exists("sub"));
}

}  // namespace
