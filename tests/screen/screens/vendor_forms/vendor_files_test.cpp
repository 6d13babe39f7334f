// The file work of New Vendor and Edit Vendor, without a screen.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_file.hpp"
#include "forms/record_form.hpp"
#include "platform/clock.hpp"
#include "screens/vendor_forms.hpp"
#include "support/records.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using testsupport::TempDir;
using testsupport::vendor;

class VendorFiles : public ::testing::Test {
 protected:
  // The vendor list is created with one record, so each new vendor is appended after it.
  void SetUp() override {
    root = dir.path() + "/";
    catalogue::VendorFiles files;
    catalogue::create_vendor_file(root, true, files);
    // The clock is fixed at a time whose seconds are 37, which makes the scramble code
    // predictable. TearDown removes the fixed clock.
    platform::set_clock(platform::DateTime{2026, 5, 4, 10, 11, 37});
  }
  void TearDown() override { platform::set_clock(std::nullopt); }

  TempDir dir;
  std::string root;
};

TEST_F(VendorFiles, NewVendorMakesItsDirectoryFilesAndScrambledRecord) {
  // Arguments run code, name, recipient, then zone, net, node and point, then the Send to Sysop
  // value.
  catalogue::vendors f = vendor("AB12", "Books and more", "Jane", {1, 2, 3, -4}, 1);
  f.lastord = 77;
  f.merchantID = "MERCH";
  ASSERT_TRUE(screens::save_new_vendor(root, f));

  for (const char* name : {"AB12/koraven.cat", "AB12/koraven.shp", "AB12/koraven.pay",
                           "AB12/koraven.cgy", "AB12/vendname.msg"})
    EXPECT_TRUE(dir.exists(name)) << name;
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("AB12/invoice").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(dir.read("AB12/vendname.msg"), catalogue::greeting_bytes("Books and more"));

  // The new vendor is the second record, at offset kVendorSize.
  std::string bytes = dir.read("koraven.vnd");
  ASSERT_EQ(bytes.size(), 2u * catalogue::kVendorSize);
  catalogue::vendors v = catalogue::vendors::decode(bytes.substr(catalogue::kVendorSize));
  // The scramble code comes from the clock's seconds. The code is stored scrambled with it, and
  // code() turns it back into "AB12".
  EXPECT_EQ(v.encrypt_code, 37);  // the clock's seconds
  EXPECT_EQ(v.vendor_code, catalogue::encrypt("AB12", 37));
  EXPECT_EQ(v.code(), "AB12");
  EXPECT_EQ(v.vendor_name, "Books and more");
  EXPECT_EQ(v.merchantID, "MERCH");
  EXPECT_EQ(v.lastord, 77);
  EXPECT_EQ(v.toname, "Jane");
  EXPECT_EQ(v.zone, 1);
  EXPECT_EQ(v.net, 2);
  EXPECT_EQ(v.node, 3);
  EXPECT_EQ(v.point, -4);
  EXPECT_EQ(v.sendsysop, 1);
}

TEST_F(VendorFiles, CodesThatAreNoPlainDirectoryNameWriteNothing) {
  // Directory AB now exists, so "AB/CD" is refused for its code rather than for a missing folder.
  dir.write("AB/placeholder", "");  // a directory with a name of its own to reach
  const std::string before = dir.read("koraven.vnd");
  // Each code fails the code check, and the vendor list stays byte for byte.
  for (const char* code : {"../x", "..", "CON", "lpt1", "A.B", "AB/CD", "", "TOOLONGAB"}) {
    EXPECT_FALSE(screens::save_new_vendor(root, vendor(code, "X"))) << code;
    EXPECT_EQ(dir.read("koraven.vnd"), before) << code;
  }
  EXPECT_FALSE(dir.exists("x"));
  EXPECT_FALSE(dir.exists("../x"));
  EXPECT_FALSE(dir.exists("CON"));
}

// The directory lacks koraven.cgy, so it is refused without the list file or the invoice folder
// being added.
TEST_F(VendorFiles, IncompleteExistingDirectoryWritesNothing) {
  dir.write("OLD/koraven.cat", "c");
  dir.write("OLD/koraven.pay", "p");
  dir.write("OLD/koraven.shp", "s");  // no category list
  const std::string before = dir.read("koraven.vnd");
  EXPECT_FALSE(screens::save_new_vendor(root, vendor("OLD", "Old")));
  EXPECT_EQ(dir.read("koraven.vnd"), before);
  EXPECT_FALSE(dir.exists("OLD/koraven.cgy"));
  EXPECT_FALSE(dir.exists("OLD/invoice"));
}

TEST_F(VendorFiles, CompleteExistingDirectoryIsTakenOverUntouched) {
  for (const char* name : {"OLD/koraven.cat", "OLD/koraven.pay", "OLD/koraven.shp", "OLD/koraven.cgy"})
    dir.write(name, std::string("kept ") + name);
  // The lower-case "old" takes over the existing OLD directory with all four files present.
  // Nothing there is rewritten or added.
  ASSERT_TRUE(screens::save_new_vendor(root, vendor("old", "Old again")));
  for (const char* name : {"OLD/koraven.cat", "OLD/koraven.pay", "OLD/koraven.shp", "OLD/koraven.cgy"})
    EXPECT_EQ(dir.read(name), std::string("kept ") + name);
  EXPECT_FALSE(dir.exists("OLD/invoice"));
  EXPECT_FALSE(dir.exists("OLD/vendname.msg"));
  auto found = catalogue::find_vendor(root, "OLD");
  ASSERT_TRUE(found);
  // Number 1 is the first record after the one SetUp created.
  EXPECT_EQ(found->number, 1u);
  EXPECT_EQ(found->record.vendor_name, "Old again");
}

TEST_F(VendorFiles, NewVendorStartsWithTheLastVendorsRecipientAndQtxMerchant) {
  ASSERT_TRUE(screens::save_new_vendor(root, vendor("ONE", "One", "First", {11})));
  // Any value above 0 means yes.
  ASSERT_TRUE(screens::save_new_vendor(root, vendor("TWO", "Two", "Second", {1, 275, 12, 3}, 2)));
  dir.write("QTX.CTL", "ABCDEFG\r\nC:\\KORAVEN\\QTX\\\r\n");

  catalogue::vendors d = screens::new_vendor_defaults(root);
  EXPECT_EQ(d.vendor_code, "");
  EXPECT_EQ(d.lastord, 1);
  EXPECT_EQ(d.vendor_name, "");
  // Only the first line of QTX.CTL is used, cut from ABCDEFG to five characters.
  EXPECT_EQ(d.merchantID, "ABCDE");  // cut to the field
  EXPECT_EQ(d.toname, "Second");
  EXPECT_EQ(d.zone, 1);
  EXPECT_EQ(d.net, 275);
  EXPECT_EQ(d.node, 12);
  EXPECT_EQ(d.point, 3);
  EXPECT_EQ(d.sendsysop, 1);  // a new vendor stores yes as 1
}

TEST_F(VendorFiles, WithoutQtxCtlOrVendorsTheDefaultsAreEmpty) {
  // With no vendors and no QTX.CTL, every default is empty or 0.
  catalogue::vendors d = screens::new_vendor_defaults(root);
  EXPECT_EQ(d.merchantID, "");
  EXPECT_EQ(d.toname, "");
  EXPECT_EQ(d.zone, 0);
  EXPECT_EQ(d.sendsysop, 0);
  EXPECT_FALSE(dir.exists("qtx.ctl"));  // only read, never created
}

TEST_F(VendorFiles, EditingKeepsCodeAndScrambleCode) {
  ASSERT_TRUE(screens::save_new_vendor(root, vendor("ED", "Before")));
  auto found = catalogue::find_vendor(root, "ED");
  ASSERT_TRUE(found);
  tui::ScriptTerminal term;
  tui::Ui ui(term);
  // The form is built for code "ED". load fills its fields from the stored record.
  forms::RecordForm<catalogue::vendors> edit(ui, screens::edit_vendor_form("ED"));
  edit.load(found->record);
  EXPECT_EQ(edit.text(edit.id_of("Vendor Name")), "Before");
  // Next Invoice# 500, the name After, Send to Sysop no, then F10.
  term.add({tui::key(keys::kTab), tui::key(keys::kCtrlY)});
  term.add(tui::type("500"));
  term.add({tui::key(keys::kTab), tui::key(keys::kCtrlY)});
  term.add(tui::type("After"));
  for (int i = 0; i < 6; ++i) term.add(tui::key(keys::kTab));
  term.add({tui::key('n'), tui::key(keys::kF10)});
  ASSERT_EQ(edit.run(), tui::tAction::Finished);
  catalogue::vendors changed = found->record;
  // store writes the form's fields into a copy of the read record. The code and scramble code must
  // come through unchanged.
  edit.store(changed);
  EXPECT_EQ(changed.vendor_code, found->record.vendor_code);
  EXPECT_EQ(changed.encrypt_code, found->record.encrypt_code);
  EXPECT_EQ(changed.vendor_name, "After");
  EXPECT_EQ(changed.lastord, 500);
  EXPECT_EQ(changed.sendsysop, 0);
}

}  // namespace
