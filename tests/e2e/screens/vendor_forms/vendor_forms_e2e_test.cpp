// KORV_ED in a terminal: the vendor commands and the control-file forms,
// from an empty data root to the files the store program reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "support/editor_root.hpp"
#include "support/programs.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::Key;
using testsupport::PtyOptions;
using testsupport::PtySession;
using testsupport::TempDir;

// One koraven.vnd record. A file is a header record plus one record per vendor, so one vendor
// makes 2 * 119 bytes.
constexpr std::size_t kVendorSize = 119;

// The editor on a data root, brought to its menu bar.
class Editor {
 public:
  // The default clock's seconds, 37, show up again in the scrambled vendor record.
  Editor(const TempDir& root, const std::string& clock = "2026-05-04 10:11:37")
      : session_(testsupport::built_program("korv_ed"), options(root, clock)) {}

  PtySession& s() { return session_; }

  // Title screen, then the no-vendors notice or the vendor pick list.
  void to_menu(bool any_vendor) {
    using testsupport::AfterBanner;
    // With no vendor yet, the editor shows a notice instead of the pick list, and pass_banner is
    // told which to expect.
    ASSERT_TRUE(testsupport::pass_banner(s(), any_vendor ? AfterBanner::VendorList : AfterBanner::NoVendors));
  }

  // A Vendors menu command by its hot letter; waits for `shows`.
  void vendors(char letter, const std::string& shows) {
    s().alt('v');
    // Waiting for the menu item keeps the hot letter from arriving before the menu is open.
    ASSERT_TRUE(s().wait_for_text("New Vendor")) << s().dump();
    s().type(std::string(1, letter));
    ASSERT_TRUE(s().wait_for_text(shows)) << s().dump();
    // Lets the screen settle before the caller's next keys.
    s().wait_quiet();
  }

  // Back at the menu bar once `gone` has left the screen; then Alt+X.
  void quit_after(const std::string& gone) { testsupport::quit_editor(s(), gone); }

 private:
  static PtyOptions options(const TempDir& root, const std::string& clock) {
    PtyOptions o;
    // KORV_CLOCK fixes the time the editor sees, so the scrambling in the vendor record can be
    // checked. KORAVEN and the working directory both point at the root.
    o.env = {{"KORAVEN", root.path()}, {"KORV_CLOCK", clock}};
    o.cwd = root.path();
    return o;
  }
  PtySession session_;
};

class VendorE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each root gets the editor's help file, copied from the source tree.
    dir.write("korv_ed.hlp", platform::read_file(testsupport::source_file("data/korv_ed.hlp")));
  }
  TempDir dir;
};

// ---- The default files of a new vendor, as the store program reads them ----

std::string le16(int v) {
  // Little-endian, two bytes: -1 gives two 0xFF bytes.
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string text_field(const std::string& text, std::size_t size) {
  std::string out = text;
  // resize pads short text with zero bytes and cuts long text to the field's size.
  out.resize(size, '\0');
  return out;
}
std::string expected_product() {
  // The same layout as a product record in the product tests, with no price and item number 1.
  std::string r = "V\x01\x14" + std::string(4, '\0') + text_field("New Product", 61);
  r += std::string(81 + 36 + 5 * 61 + 61 + 51, '\0');
  r += std::string(8, '\0');  // price, weight
  return r + le16(1) + le16(-1) + le16(-1);
}
std::string expected_greeting(const std::string& name) {
  const std::string box = "\x01n" + std::string(11, ' ') + "\x01h\x01y\x01" "4";
  const std::string rule(55, '\xC4');
  // The name is centred in 55 columns. "Books" gets (55 - 5) / 2 = 25 spaces before it and 25
  // after.
  std::string centred = std::string((55 - name.size()) / 2, ' ') + name;
  centred.resize(55, ' ');
  return box + "\xDA" + rule + "\xBF\x01" "0\r\n" +
         box + "\xB3" + std::string(12, ' ') + "You are currently Shopping at" + std::string(14, ' ') +
         "\xB3\x01" "0\r\n" +
         box + "\xB3\x01n\x01h\x01" "4" + centred + "\x01n\x01h\x01y\x01" "4\xB3\x01" "0\r\n" +
         box + "\xC0" + rule + "\xD9\x01n\r\n";
}

TEST_F(VendorE2E, NewVendorMakesTheDirectoryTheFiveFilesAndTheRecord) {
  Editor ed(dir);
  ed.to_menu(false);
  ed.vendors('n', " Create New Vendor ");
  // Typed in lower case; the record and the directory hold it in upper case.
  ed.s().type("ab12");
  // Three fields on is the vendor name, which the record's first bytes are checked against below.
  for (int i = 0; i < 3; ++i) ed.s().press(Key::Tab);
  ed.s().type("Books");
  ed.s().alt('s');
  ed.quit_after(" Create New Vendor ");

  EXPECT_EQ(dir.read("AB12/koraven.cat"), expected_product());
  EXPECT_EQ(dir.read("AB12/koraven.shp"), text_field("New Shipper", 51) + std::string(16, '\0'));
  EXPECT_EQ(dir.read("AB12/koraven.pay"), "V\x01\x14" + std::string(4, '\0') +
                                              text_field("New Pay Method", 61) + le16(0) +
                                              std::string(31, '\0') + std::string(12, '\0'));
  EXPECT_EQ(dir.read("AB12/koraven.cgy"), "New Untitled Category\r\n");
  EXPECT_EQ(dir.read("AB12/vendname.msg"), expected_greeting("Books"));
  EXPECT_TRUE(dir.exists("AB12/invoice"));

  const std::string vnd = dir.read("koraven.vnd");
  ASSERT_EQ(vnd.size(), 2 * kVendorSize);
  const std::string rec = vnd.substr(kVendorSize);
  // The seed is the clock's seconds, 37, stored as a little-endian word.
  EXPECT_EQ(rec.substr(71, 2), le16(37));  // scrambled with the clock's seconds
  std::string code;
  // Each code byte is stored 37 higher; taking 37 away gives the typed code in upper case.
  for (char c : rec.substr(51, 4)) code += static_cast<char>(static_cast<unsigned char>(c) - 37);
  EXPECT_EQ(code, "AB12");
  // A zero byte ends the four-character code.
  EXPECT_EQ(rec[55], '\0');
  EXPECT_EQ(rec.substr(0, 6), std::string("Books\0", 6));
  EXPECT_EQ(rec.substr(69, 2), le16(1));  // Next Invoice#
}

TEST_F(VendorE2E, CancelAndUnsafeCodesMakeNothing) {
  Editor ed(dir);
  ed.to_menu(false);
  // The vendor file as it stands before any command; cancelling and refusing must leave it exactly
  // so.
  const std::string header = dir.read("koraven.vnd");
  ed.vendors('n', " Create New Vendor ");
  ed.s().type("ab12");
  ed.s().alt('c');
  ASSERT_TRUE(ed.s().wait_until([&] { return !ed.s().screen_contains(" Create New Vendor "); }));
  // An unusable code: the box says why, the form stays until cancelled.
  // Named copies, not a structured binding: Clang 14 cannot capture a binding in a lambda.
  for (const auto& unusable : {std::pair{"../x", "is not a valid directory name."},
                               std::pair{"CON", "is a device name."}}) {
    const char* const code = unusable.first;
    const char* const reason = unusable.second;
    ed.vendors('n', " Create New Vendor ");
    ed.s().type(code);
    ed.s().function_key(10);
    // F10 on a bad code brings up a box that gives the reason.
    ASSERT_TRUE(ed.s().wait_for_text(reason)) << ed.s().dump();
    ed.s().press(Key::Enter);
    ASSERT_TRUE(ed.s().wait_until([&] { return !ed.s().screen_contains(reason); })) << ed.s().dump();
    // Enter closes only the box; the form waits for another code or for Esc.
    EXPECT_TRUE(ed.s().screen_contains(" Create New Vendor ")) << ed.s().dump();
    ed.s().press(Key::Esc);
    ASSERT_TRUE(ed.s().wait_until([&] { return !ed.s().screen_contains(" Create New Vendor "); }));
  }
  ed.quit_after(" Create New Vendor ");
  EXPECT_EQ(dir.read("koraven.vnd"), header);
  EXPECT_FALSE(dir.exists("AB12"));
  EXPECT_FALSE(dir.exists("CON"));
  // Both cases are checked, since the code would be upper-cased if it were ever used.
  EXPECT_FALSE(dir.exists("../X"));
  EXPECT_FALSE(dir.exists("../x"));
}

TEST_F(VendorE2E, ACompleteExistingDirectoryIsTakenOverUntouched) {
  // All four data files already exist, each with its own recognisable content.
  for (const char* f : {"OLD/koraven.cat", "OLD/koraven.pay", "OLD/koraven.shp", "OLD/koraven.cgy"})
    dir.write(f, std::string("kept ") + f);
  Editor ed(dir);
  ed.to_menu(false);
  ed.vendors('n', " Create New Vendor ");
  ed.s().type("old");
  // Enter moves on a field, as Tab does, so the name goes into the fourth field.
  ed.s().press(Key::Enter);
  ed.s().press(Key::Enter);
  ed.s().press(Key::Enter);
  ed.s().type("Old again");
  ed.s().function_key(10);
  ed.quit_after(" Create New Vendor ");
  for (const char* f : {"OLD/koraven.cat", "OLD/koraven.pay", "OLD/koraven.shp", "OLD/koraven.cgy"})
    EXPECT_EQ(dir.read(f), std::string("kept ") + f);
  // A complete directory gets no greeting or invoice folder, but the vendor record is still added.
  EXPECT_FALSE(dir.exists("OLD/vendname.msg"));
  EXPECT_FALSE(dir.exists("OLD/invoice"));
  EXPECT_EQ(dir.read("koraven.vnd").size(), 2 * kVendorSize);
}

// Three vendors made through the editor itself.
void make_three(const TempDir& dir) {
  Editor ed(dir);
  ed.to_menu(false);
  for (const char* code : {"ONE", "TWO", "THREE"}) {
    ed.vendors('n', " Create New Vendor ");
    ed.s().type(code);
    ed.s().function_key(10);
    ASSERT_TRUE(ed.s().wait_until([&] { return !ed.s().screen_contains(" Create New Vendor "); }));
  }
  ed.quit_after(" Create New Vendor ");
  // Header plus three vendor records.
  ASSERT_EQ(dir.read("koraven.vnd").size(), 4 * kVendorSize);
}

TEST_F(VendorE2E, EditVendorChangesOnlyItsRecordAndDeleteCutsOne) {
  ASSERT_NO_FATAL_FAILURE(make_three(dir));
  const std::string before = dir.read("koraven.vnd");
  {
    Editor ed(dir);
    ed.to_menu(true);
    ed.vendors('e', " Select a Vendor ");
    // The second vendor in the list is TWO, which is record 2 after the header.
    ed.s().press(Key::Down);
    ed.s().press(Key::Enter);
    ASSERT_TRUE(ed.s().wait_for_text(" Editing : TWO ")) << ed.s().dump();
    ed.s().press(Key::Tab);
    // Tab reaches the field saved at offset 69, the next invoice number.
    ed.s().type("\x19");  // Ctrl+Y empties the field
    ed.s().type("500");
    ed.s().alt('s');
    ed.quit_after(" Editing : TWO ");
  }
  const std::string edited = dir.read("koraven.vnd");
  ASSERT_EQ(edited.size(), before.size());
  EXPECT_EQ(edited.substr(0, 2 * kVendorSize), before.substr(0, 2 * kVendorSize));
  EXPECT_EQ(edited.substr(3 * kVendorSize), before.substr(3 * kVendorSize));
  // Only the next invoice number of TWO's record now holds 500.
  EXPECT_EQ(edited.substr(2 * kVendorSize + 69, 2), le16(500));
  // The 69 bytes before it, name and code among them, are unchanged.
  EXPECT_EQ(edited.substr(2 * kVendorSize, 69), before.substr(2 * kVendorSize, 69));
  {
    Editor ed(dir);
    ed.to_menu(true);
    ed.vendors('d', " Select a Vendor ");
    // End selects the last vendor, THREE.
    ed.s().press(Key::End);
    ed.s().press(Key::Enter);
    ASSERT_TRUE(ed.s().wait_for_text(" Please Confirm ")) << ed.s().dump();
    ed.s().alt('y');
    ed.quit_after(" Please Confirm ");
  }
  // The file is cut to the header and the two remaining records.
  EXPECT_EQ(dir.read("koraven.vnd"), edited.substr(0, 3 * kVendorSize));
  // Deleting the record leaves the vendor's directory and files in place.
  EXPECT_TRUE(dir.exists("THREE/koraven.cat"));
}

TEST_F(VendorE2E, ControlFormsCreateDefaultsKeepThemOnCancelAndNormaliseOnSave) {
  Editor ed(dir);
  ed.to_menu(false);
  ed.vendors('q', " QTX.CTL Information ");
  // Esc cancels the form, yet the file is still written with its defaults.
  ed.s().press(Key::Esc);
  ASSERT_TRUE(ed.s().wait_until([&] { return !ed.s().screen_contains(" QTX.CTL Information "); }));
  const std::string root = dir.path() + "/";
  // The default paths are built from the root that KORAVEN names, with forward slashes.
  const std::string qtx_defaults =
      "XXXXX\r\n" + root + "QTX/\r\n\r\n" + root + "DBFILES/\r\n\r\n\r\nC:\\SBBS\\DATA\\MSGS\r\n";
  EXPECT_EQ(dir.read("QTX.CTL"), qtx_defaults);

  ed.vendors('t', " QTXSEND.CTL Information ");
  // Down moves field by field; five take the cursor to DBF Path.
  for (int i = 0; i < 5; ++i) ed.s().press(Key::Down);  // DBF Path
  ed.s().type("\x19");
  ed.s().type("d:\\tables");
  ed.s().alt('s');
  ASSERT_TRUE(ed.s().wait_until([&] { return !ed.s().screen_contains(" QTXSEND.CTL Information "); }));

  ed.vendors('f', " FIDO.CTL Information ");
  // FIDO.CTL is cancelled too, and it is still written, as six empty lines.
  ed.s().alt('c');
  ed.quit_after(" FIDO.CTL Information ");

  // Working in the other forms leaves QTX.CTL as its own cancel left it.
  EXPECT_EQ(dir.read("QTX.CTL"), qtx_defaults);
  EXPECT_EQ(dir.read("FIDO.CTL"), "\r\n\r\n\r\n\r\n\r\n\r\n");
  const std::string qtxsend = dir.read("QTXSEND.CTL");
  EXPECT_NE(qtxsend.find("\r\nATZ\r\n"), std::string::npos) << qtxsend;
  // The saved path is upper-cased and ends in a backslash, though it was typed without one.
  EXPECT_TRUE(qtxsend.ends_with("\r\nD:\\TABLES\\\r\n")) << qtxsend;
}

}  // namespace
