// New Vendor, Edit Vendor and Delete Vendor against a scripted terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_file.hpp"
#include "catalogue/shipper_record.hpp"
#include "editor/editor_state.hpp"
#include "forms/record_form.hpp"
#include "platform/clock.hpp"
#include "platform/io_faults.hpp"
#include "platform/text.hpp"
#include "screens/vendor_forms.hpp"
#include "screens/vendor_select.hpp"
#include "support/events.hpp"
#include "support/records.hpp"
#include "support/screen_run.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using testsupport::keys_of;
using testsupport::operator+;
using testsupport::prompt_of;
using testsupport::shows;
using testsupport::TempDir;

// Each test gets a temp korvdir with a help file and a vendor file, a pinned clock, and helpers to
// run a screen on a script and read the vendor file back. Record 0 is there from
// create_vendor_file, so the first vendor a test adds is record 1 and the rest follow in the order
// added.
class VendorScreens : public ::testing::Test, protected testsupport::ScriptedScreen {
 protected:
  VendorScreens() {
    std::string help;
    // Sixty-three numbered lines, each ending in CRLF, so every help topic up to 63 has a line of
    // its own.
    for (int i = 1; i <= 63; ++i) help += "Topic " + std::to_string(i) + "\r\n";
    dir.write("korv_ed.hlp", help);
    st.korvdir = dir.path() + "/";
    st.fullversion = true;
    catalogue::create_vendor_file(st.korvdir, true, st.files);
    // Pinning the clock makes anything the screens take from the time repeatable; the destructor
    // passes nullopt so the fixed time does not carry into other tests.
    platform::set_clock(platform::DateTime{2026, 5, 4, 10, 11, 12});
  }
  ~VendorScreens() override { platform::set_clock(std::nullopt); }

  // Saves through save_new_vendor, the same call a screen uses, with zone as the only address
  // part. ASSERT_TRUE inside this void helper only returns from the helper, and the calling test
  // keeps running.
  void add(const std::string& code, const std::string& name, const std::string& toname = "",
           std::int16_t zone = 0) {
    ASSERT_TRUE(screens::save_new_vendor(st.korvdir, testsupport::vendor(code, name, toname, {zone})));
  }

  // Runs a screen on the events; false when the script ran dry first (the
  // last screen drawn then shows where it stood).
  bool run(void (*screen)(editor::EditorState&, tui::Ui&), const std::vector<tui::Event>& events) {
    term.add(events);
    return testsupport::runs_to_end([&] { screen(st, ui); });
  }

  std::string vendor_file() const { return dir.read("koraven.vnd"); }
  // Whole records only: a file of 3 * kVendorSize bytes counts 3, and a partial tail adds nothing.
  std::size_t record_count() const { return vendor_file().size() / catalogue::kVendorSize; }
  // Record n starts at byte n * kVendorSize. If n is past the last record, substr gives an empty
  // slice at the exact end and throws out_of_range beyond it.
  catalogue::vendors record(std::size_t n) const {
    return catalogue::vendors::decode(vendor_file().substr(n * catalogue::kVendorSize, catalogue::kVendorSize));
  }

  TempDir dir;
  editor::EditorState st;
};

TEST_F(VendorScreens, NewVendorFormLayoutAndDefaults) {
  add("ONE", "One", "First", 5);
  // TWO is the last record saved, with the full address 1:275/12.3, so the Mail To and address
  // checks below can tell its values apart from ONE's.
  ASSERT_TRUE(screens::save_new_vendor(st.korvdir, testsupport::vendor("TWO", "Two", "Second", {1, 275, 12, 3}, 1)));
  dir.write("qtx.ctl", "MERCH7\r\n");

  ASSERT_FALSE(run(screens::Create_Vendor, {}));
  const tui::Screen& s = term.last_drawn();
  EXPECT_EQ(s.text(2, 1, 26), "F1 Help  F4 Copy  F5 Paste");
  EXPECT_EQ(s.at(5, 6).ch, 0xC9);
  EXPECT_EQ(s.at(75, 20).ch, 0xBC);
  EXPECT_EQ(s.at(6, 7).attr, 0x1F);
  EXPECT_NE(s.row(6).find(" Create New Vendor "), std::string::npos);
  struct Label {
    int x, y;
    const char* text;
  };
  for (Label l : {Label{8, 8, "Vendor Code "}, Label{30, 8, "Merchant ID "}, Label{48, 8, "Next Invoice# "},
                  Label{8, 10, "Vendor Name "}, Label{12, 12, "Mail To "}, Label{7, 14, "User ID/Zone "},
                  Label{26, 14, "Net "}, Label{36, 14, "Node "}, Label{47, 14, "Point "},
                  Label{6, 16, "Send to Sysop "}, Label{25, 18, "  Save  "}, Label{45, 18, " Cancel "}})
    EXPECT_EQ(s.text(l.x, l.y, static_cast<int>(std::string(l.text).size())), l.text) << l.text;
  EXPECT_EQ(s.text(42, 8, 5), "MERCH");  // line 1 of qtx.ctl, cut to the field
  EXPECT_EQ(s.text(62, 8, 1), "1");
  EXPECT_EQ(s.text(20, 12, 6), "Second");  // the last record's recipient
  EXPECT_EQ(s.text(20, 14, 1), "1");
  EXPECT_EQ(s.text(30, 14, 3), "275");
  EXPECT_EQ(s.text(41, 14, 2), "12");
  EXPECT_EQ(s.text(53, 14, 1), "3");
  EXPECT_EQ(s.text(20, 16, 5), " Yes ");
  EXPECT_EQ(s.at(20, 8).attr, 0x4F);  // the code field has the focus
  EXPECT_EQ(prompt_of(s), "Enter a vendor code (1-8 characters, must qualify as valid directory name)");
}

// Each stop is reached by a fresh run with k Tabs (Create) or Enter plus k Downs (Edit). The run
// stops there because the script is used up, and the test checks that stop's prompt and its 0x4F
// focus attribute.
TEST_F(VendorScreens, FocusOrderPositionsAndPromptsOfBothForms) {
  add("ONE", "One");
  struct Stop {
    int x, y;
    std::string prompt;
  };
  const std::vector<Stop> create = {
      {20, 8, "Enter a vendor code (1-8 characters, must qualify as valid directory name)"},
      {42, 8, "Enter the Merchant ID to be used for this vendor)"},
      {62, 8, "Enter the number of the next invoice"},
      {20, 10, "Enter the vendor's name or description"},
      {20, 12, "Enter the name of the person to send the invoice to"},
      {20, 14, "Enter recipient's user ID if local or Zone number if netmail"},
      {30, 14, "Enter recipient's net number if netmail or zero if not"},
      {41, 14, "Enter recipient's node number if netmail or zero if not"},
      {53, 14, "Enter recipient's point number if netmail or zero if not"},
      {20, 16, "Do you want a copy of the invoice sent to the sysop?"}};
  for (std::size_t k = 0; k < create.size(); ++k) {
    ASSERT_FALSE(run(screens::Create_Vendor, std::vector<tui::Event>(k, tui::key(keys::kTab))));
    EXPECT_EQ(prompt_of(term.last_drawn()), create[k].prompt) << k;
    EXPECT_EQ(term.last_drawn().at(create[k].x, create[k].y).attr, 0x4F) << k;
  }
  // Edit Vendor has no code field; Merchant ID and Next Invoice# move left.
  std::vector<Stop> edit(create.begin() + 1, create.end());
  // Without a code field, Merchant ID takes the code's place at column 20, and Next Invoice# moves
  // from 62 to 45.
  edit[0] = {20, 8, "Enter the Merchant ID to be used for this vendor"};
  edit[1].x = 45;
  for (std::size_t k = 0; k < edit.size(); ++k) {
    // Enter picks the first listed vendor, ONE, which the title check below confirms. Edit Vendor
    // is then stepped with Down where New Vendor uses Tab.
    ASSERT_FALSE(run(screens::Edit_Vendor, std::vector<tui::Event>{tui::key(keys::kEnter)} +
                                               std::vector<tui::Event>(k, tui::key(keys::kDown))));
    EXPECT_EQ(prompt_of(term.last_drawn()), edit[k].prompt) << k;
    EXPECT_EQ(term.last_drawn().at(edit[k].x, edit[k].y).attr, 0x4F) << k;
  }
  EXPECT_NE(term.last_drawn().row(6).find(" Editing : ONE "), std::string::npos);
}

TEST_F(VendorScreens, F1ShowsTheFocusedFieldsTopic) {
  // Code 37, Merchant ID 54, Next Invoice# 59, the address fields 61.
  struct Case {
    int tabs;
    const char* topic;
  };
  // With the Create stops above, 7 Tabs land on Node, which is one of the address fields.
  for (Case c : {Case{0, "[037]"}, Case{1, "[054]"}, Case{2, "[059]"}, Case{7, "[061]"}}) {
    ASSERT_FALSE(run(screens::Create_Vendor,
                     std::vector<tui::Event>(static_cast<std::size_t>(c.tabs), tui::key(keys::kTab)) +
                         keys_of({keys::kF1})));
    EXPECT_TRUE(shows(term.last_drawn(), c.topic)) << c.topic;
  }
}

// Both save keys are tried, Alt+S first, so AB12 becomes record 1 and CD34 record 2. Three Tabs
// move from the code past Merchant ID and Next Invoice# to the name field. Codes are typed in
// lower case and expected back in upper case, as record codes and directory names.
TEST_F(VendorScreens, SaveMakesTheVendorInUpperCase) {
  for (int save : {keys::alt_key('S'), keys::kF10}) {
    const std::string code = save == keys::kF10 ? "cd34" : "ab12";
    ASSERT_TRUE(run(screens::Create_Vendor, tui::type(code) + keys_of({keys::kTab, keys::kTab, keys::kTab}) +
                                                tui::type("Books") + keys_of({save})));
  }
  EXPECT_TRUE(dir.exists("AB12/invoice"));
  EXPECT_TRUE(dir.exists("AB12/koraven.cat"));
  EXPECT_TRUE(dir.exists("CD34/vendname.msg"));
  EXPECT_EQ(record(1).code(), "AB12");
  EXPECT_EQ(record(1).vendor_name, "Books");
  EXPECT_EQ(record(1).encrypt_code, 12);
  EXPECT_EQ(record(2).code(), "CD34");
  EXPECT_TRUE(st.activevendor.empty());  // the new vendor is not made active
}

// A1 is made active and its files and categories are loaded. Saving NEW must then give NEW its own
// category file while st.files still holds A1's paths and A1's two categories.
TEST_F(VendorScreens, TheScreensStayOnTheActiveVendorsFilesAfterNewVendor) {
  add("A1", "First");
  dir.write("A1/koraven.cgy", "Books\r\nGames\r\n");
  st.activevendor = "A1";
  catalogue::bind_vendor_files(st.files, catalogue::vendor_dir(st.korvdir, "A1"));
  catalogue::load_categories(st.files);
  // A copy of the bound files, taken so the paths can be compared after the save.
  const catalogue::VendorFiles before = st.files;
  ASSERT_TRUE(run(screens::Create_Vendor, tui::type("NEW") + keys_of({keys::kF10})));
  EXPECT_TRUE(dir.exists("NEW/koraven.cgy"));
  EXPECT_EQ(st.activevendor, "A1");
  EXPECT_EQ(st.files.fpath, before.fpath);
  EXPECT_EQ(st.files.prodfile, before.prodfile);
  EXPECT_EQ(st.files.catfile, before.catfile);
  EXPECT_EQ(st.files.catagories, (std::vector<std::string>{"Books", "Games"}));
}

// Esc and Alt+C are both tried after a code is typed. Each must close the form (run returns true),
// leave the vendor file byte-for-byte the same and create no AB12 directory.
TEST_F(VendorScreens, CancelWritesNothing) {
  const std::string before = vendor_file();
  const std::vector<std::vector<tui::Event>> scripts = {
      tui::type("ab12") + keys_of({keys::kEsc}),
      tui::type("ab12") + keys_of({keys::alt_key('C')}),
  };
  for (const auto& script : scripts) ASSERT_TRUE(run(screens::Create_Vendor, script));
  EXPECT_EQ(vendor_file(), before);
  EXPECT_FALSE(dir.exists("AB12"));
}

// A code New Vendor cannot use: the error box says why, the form stays open
// with the focus on the code, and a usable code then saves.
TEST_F(VendorScreens, RefusedCodesSayWhyAndKeepTheFormOnTheCode) {
  add("ONE", "One");
  dir.write("OLD/koraven.cat", "c");  // a directory without a whole catalogue
  struct Case {
    std::string code;
    std::string reason;
    // Only the full-disk case arms io_faults, so that save fails while writing and not because of
    // the code it checks.
    bool full_disk = false;
  };
  const Case cases[] = {
      {"../x", "is not a valid directory name."},
      {"con", "is a device name."},
      {"", "Enter a vendor code."},
      {"one", "is already listed."},
      {"old", "is in the way: it holds no complete catalogue."},
      {"NEW", "No space left on device", true},
  };
  // Each case saves a different good code (GOODA for the first, GOODB for the second, and so on),
  // so no later case is refused because an earlier case already listed its code.
  char suffix = 'A';
  for (const Case& c : cases) {
    const std::string good = std::string("GOOD") + suffix++;
    const std::string before = vendor_file();
    if (c.full_disk) platform::io_faults::fail_step_after(0);
    // A refused save leaves the error box waiting for a key, so the script runs dry and run
    // returns false.
    ASSERT_FALSE(run(screens::Create_Vendor, tui::type(c.code) + keys_of({keys::kF10}))) << c.code;
    // The fault is cleared straight after the run, before the file and directory checks below read
    // the disk.
    platform::io_faults::clear();
    EXPECT_TRUE(shows(term.last_drawn(), c.reason)) << c.code;
    EXPECT_EQ(vendor_file(), before) << c.code;
    EXPECT_FALSE(dir.exists("NEW")) << c.code;
    EXPECT_FALSE(dir.exists(".korvnew-NEW")) << c.code;
    if (c.full_disk) continue;  // the fault stays: no second save here
    // The box goes; the form is still there, on the code.
    ASSERT_TRUE(run(screens::Create_Vendor, tui::type(c.code) + keys_of({keys::kF10, keys::kEnter, keys::kCtrlY}) +
                                                tui::type(good) + keys_of({keys::kF10})))
        << c.code << "\n" << testsupport::screen_text(term.last_drawn());
    // The second run answers the box with Enter, presses Ctrl+Y, types the good code and saves.
    // The good code must then exist as a directory and be the last record.
    EXPECT_TRUE(dir.exists(good)) << c.code;
    EXPECT_EQ(record(record_count() - 1).code(), good) << c.code;
  }
  EXPECT_FALSE(dir.exists("CON"));
  EXPECT_FALSE(dir.exists("../x"));
  EXPECT_EQ(dir.read("OLD/koraven.cat"), "c");
}

// Two Tabs reach Next Invoice#, and 99999 is typed into it. It does not fit a 16-bit field (32767
// at most), so the test expects 9999 stored and at least one beep.
TEST_F(VendorScreens, IntegerFieldsHoldSixteenBitValues) {
  ASSERT_TRUE(run(screens::Create_Vendor, tui::type("BIG") + keys_of({keys::kTab, keys::kTab, keys::kCtrlY}) +
                                              tui::type("99999") + keys_of({keys::kF10})));
  EXPECT_EQ(record(1).lastord, 9999);
  EXPECT_FALSE(term.beeps().empty());
}

// The copy is made on New Vendor and the form is then cancelled. The paste goes into Edit Vendor
// on ONE: the first run stops before Save to show the screen and an unchanged file. The second run
// saves, and only the pasted name and Mail To replace ONE's, while its code stays.
TEST_F(VendorScreens, CopyOnNewVendorPastesIntoEditVendor) {
  add("ONE", "One");
  // New Vendor: fill name and Mail To, copy (the box is dismissed), cancel.
  ASSERT_TRUE(run(screens::Create_Vendor,
                  keys_of({keys::kTab, keys::kTab, keys::kTab}) + tui::type("Copied name") +
                      keys_of({keys::kTab}) + tui::type("Copied to") +
                      keys_of({keys::kF4, keys::kEnter, keys::kEsc})));
  // The clipboard tells which kind was copied by the slot it points at; here it must be the
  // vendors slot.
  EXPECT_EQ(st.clip.copied, &st.clip.slot<catalogue::vendors>());
  const std::string before = vendor_file();
  // Edit Vendor: pick ONE, paste, check the screen, then save.
  ASSERT_FALSE(run(screens::Edit_Vendor, keys_of({keys::kEnter, keys::kF5})));
  EXPECT_EQ(term.last_drawn().text(20, 10, 11), "Copied name");
  EXPECT_EQ(vendor_file(), before);  // nothing written before Save
  ASSERT_TRUE(run(screens::Edit_Vendor, keys_of({keys::kEnter, keys::kF5, keys::kF10})));
  EXPECT_EQ(record(1).vendor_name, "Copied name");
  EXPECT_EQ(record(1).toname, "Copied to");
  EXPECT_EQ(record(1).code(), "ONE");
}

TEST_F(VendorScreens, PastingAnotherKindOnTheVendorFormIsRefused) {
  // Pointing at the shippers slot makes the clipboard hold a kind the vendor form cannot take.
  st.clip.copied = &st.clip.slot<catalogue::shippers>();
  ASSERT_FALSE(run(screens::Create_Vendor, keys_of({keys::kF5})));
  EXPECT_TRUE(shows(term.last_drawn(), " Clipboard Error "));
}

// Two Downs pick C3, which is record 3. Tab moves from Merchant ID to Next Invoice#, which is
// cleared and set to 321. The byte checks then show that records 0 to 2 and everything after
// record 3 are unchanged.
TEST_F(VendorScreens, EditRewritesOnlyThePickedRecord) {
  add("A1", "First");
  add("B2", "Second");
  add("C3", "Third");
  add("D4", "Fourth");
  const std::string before = vendor_file();
  ASSERT_TRUE(run(screens::Edit_Vendor, keys_of({keys::kDown, keys::kDown, keys::kEnter, keys::kTab, keys::kCtrlY}) +
                                            tui::type("321") + keys_of({keys::alt_key('S')})));
  const std::string after = vendor_file();
  ASSERT_EQ(after.size(), before.size());
  // r3 is the byte offset where record 3 begins.
  const std::size_t r3 = 3 * catalogue::kVendorSize;
  EXPECT_EQ(after.substr(0, r3), before.substr(0, r3));
  EXPECT_EQ(after.substr(r3 + catalogue::kVendorSize), before.substr(r3 + catalogue::kVendorSize));
  EXPECT_EQ(record(3).lastord, 321);
  EXPECT_EQ(record(3).code(), "C3");
  EXPECT_EQ(record(3).vendor_name, "Third");
}

// Two ways out without saving: Esc on the form after an edit, and Esc on the pick list itself.
TEST_F(VendorScreens, EditCancelAndLeavingThePickListWriteNothing) {
  add("A1", "First");
  const std::string before = vendor_file();
  ASSERT_TRUE(run(screens::Edit_Vendor, keys_of({keys::kEnter, keys::kTab}) + tui::type("x") +
                                            keys_of({keys::kEsc})));
  ASSERT_TRUE(run(screens::Edit_Vendor, keys_of({keys::kEsc})));
  EXPECT_EQ(vendor_file(), before);
}

class DeleteVendor : public VendorScreens {
 protected:
  // Runs after the base constructor has made the vendor file, so A1, B2 and C3 become records 1 to
  // 3.
  void SetUp() override {
    add("A1", "First");
    add("B2", "Second");
    add("C3", "Third");
  }
  // The confirmation box for the first vendor, left open.
  tui::Screen confirmation() {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_FALSE(run(screens::Delete_Vendor, keys_of({keys::kEnter})));
    return term.last_drawn();
  }
};

TEST_F(DeleteVendor, ConfirmationBox) {
  tui::Screen s = confirmation();
  EXPECT_TRUE(shows(s, " Please Confirm "));
  EXPECT_TRUE(shows(s, " You are about to delete the vendor; "));
  // The code is padded with 19 spaces on each side, a 40-column line for a 2-letter code.
  EXPECT_TRUE(shows(s, std::string(19, ' ') + "A1" + std::string(19, ' ')));
  EXPECT_TRUE(shows(s, " Are you sure you want to do this?"));
  EXPECT_TRUE(shows(s, "  Yes  "));
  EXPECT_TRUE(shows(s, "  No  "));
}

TEST_F(DeleteVendor, OnlyNoAndEscKeepTheVendor) {
  tui::Screen box = confirmation();
  int no_x = 0, no_y = 0;
  for (int y = 1; y <= 25 && !no_x; ++y)
    if (auto at = box.row(y).find("  No  "); at != std::string::npos) {
      // at is a 0-based index into the row, so the button starts at column at + 1, and +3 skips
      // its two leading spaces onto the N.
      no_x = static_cast<int>(at) + 3;
      no_y = y;
    }
  ASSERT_NE(no_x, 0);
  const std::string before = vendor_file();
  // Each answer gets a fresh run on the first vendor. Alt+N, Esc and a click on No must all leave
  // the file as it was.
  for (tui::Event answer : {tui::key(keys::alt_key('N')), tui::key(keys::kEsc), tui::click(no_x, no_y)}) {
    ASSERT_TRUE(run(screens::Delete_Vendor, {tui::key(keys::kEnter), answer}));
    EXPECT_EQ(vendor_file(), before);
  }
  ASSERT_TRUE(run(screens::Delete_Vendor, keys_of({keys::kEnter, keys::alt_key('Y')})));
  EXPECT_EQ(vendor_file().size(), 3 * catalogue::kVendorSize);
  EXPECT_EQ(record(1).code(), "B2");  // the others moved down
  EXPECT_EQ(record(2).code(), "C3");
  // After A1 is gone the list is B2, C3, so one Down picks C3, and F10 is taken as Yes.
  ASSERT_TRUE(run(screens::Delete_Vendor, keys_of({keys::kDown, keys::kEnter, keys::kF10})));
  EXPECT_EQ(vendor_file().size(), 2 * catalogue::kVendorSize);  // the last one: cut by 119 bytes
  EXPECT_EQ(record(1).code(), "B2");
  EXPECT_TRUE(dir.exists("A1/koraven.cat"));  // directories stay
  EXPECT_TRUE(dir.exists("C3/koraven.cat"));
}

// The first delete removes A1, the first listed, and B2 stays active and shown. The second delete
// removes B2, which is now first, so the active code is cleared and the top line shows none.
TEST_F(DeleteVendor, DeletingTheActiveVendorLeavesNoneActive) {
  st.activevendor = "B2";
  ASSERT_TRUE(run(screens::Delete_Vendor, keys_of({keys::kEnter, keys::alt_key('Y')})));
  EXPECT_EQ(st.activevendor, "B2");
  EXPECT_EQ(ui.screen.text(65, 1, 10), "Vendor: B2");
  ASSERT_TRUE(run(screens::Delete_Vendor, keys_of({keys::kEnter, keys::alt_key('Y')})));
  EXPECT_EQ(st.activevendor, "");
  EXPECT_EQ(ui.screen.text(65, 1, 10), "Vendor:   ");  // the top line shows none
}

}  // namespace

namespace {

// A record written straight into the vendor file, as another program or an
// older editor might have left it.
void append_raw(const std::string& korvdir, const std::string& code, const std::string& name) {
  catalogue::vendors v;
  v.vendor_name = name;
  v.set_code(code, 9);
  // append_vendor is used instead of save_new_vendor so the file can hold codes the New Vendor
  // form refuses, such as a second DUP or ../outside.
  catalogue::append_vendor(korvdir, v);
}

// Records: 1 is DUP "First", 2 is DUP "Second", 3 is END. Down picks the second DUP, and Tab, Tab
// moves from Merchant ID past Next Invoice# to the name. The edit and the delete must both act on
// record 2 alone and leave record 1 alone.
TEST_F(VendorScreens, ATwiceListedCodeIsEditedAndDeletedByTheLinePicked) {
  add("DUP", "First");
  append_raw(st.korvdir, "DUP", "Second");
  add("END", "End");
  ASSERT_TRUE(run(screens::Edit_Vendor, keys_of({keys::kDown, keys::kEnter, keys::kTab, keys::kTab, keys::kCtrlY}) +
                                            tui::type("Renamed") + keys_of({keys::kF10})));
  EXPECT_EQ(record(1).vendor_name, "First");
  EXPECT_EQ(record(2).vendor_name, "Renamed");
  ASSERT_TRUE(run(screens::Delete_Vendor, keys_of({keys::kDown, keys::kEnter, keys::alt_key('Y')})));
  ASSERT_EQ(record_count(), 3u);
  EXPECT_EQ(record(1).vendor_name, "First");
  EXPECT_EQ(record(2).code(), "END");
}

TEST_F(VendorScreens, AListedCodeThatIsNoDirectoryNameCannotBeSelectedOrEdited) {
  add("GOOD", "Good");
  append_raw(st.korvdir, "../outside", "Outside");
  // A category file where the bad code points, so any read made through that code would show its
  // contents.
  dir.write("../outside/koraven.cgy", "Secret\r\n");
  const std::string before = vendor_file();
  // Listed, but picking it says why and edits nothing.
  ASSERT_FALSE(run(screens::Edit_Vendor, keys_of({keys::kDown, keys::kEnter})));
  EXPECT_TRUE(shows(term.last_drawn(), "../outside"));
  EXPECT_TRUE(shows(term.last_drawn(), "so this vendor cannot be selected or edited."));
  // The extra Enter dismisses the message, and the screen then ends without writing.
  ASSERT_TRUE(run(screens::Edit_Vendor, keys_of({keys::kDown, keys::kEnter, keys::kEnter})));
  EXPECT_EQ(vendor_file(), before);
  // Neither from the list nor by its code does it become the active vendor.
  st.activevendor = "GOOD";
  // A lambda with no captures converts to run's function-pointer type, which lets Choose_Vendor's
  // extra code argument be supplied here.
  ASSERT_TRUE(run([](editor::EditorState& s, tui::Ui& u) { screens::Choose_Vendor(s, u, ""); },
                  keys_of({keys::kDown, keys::kEnter, keys::kEnter})));
  EXPECT_EQ(st.activevendor, "GOOD");
  ASSERT_TRUE(run([](editor::EditorState& s, tui::Ui& u) { screens::Choose_Vendor(s, u, "../outside"); },
                  keys_of({keys::kEnter})));
  EXPECT_EQ(st.activevendor, "GOOD");
  // The active vendor's categories are left as the single default entry; nothing from
  // ../outside/koraven.cgy is loaded.
  EXPECT_EQ(st.files.catagories, std::vector<std::string>{"New Untitled Category"});
  // Deleting the record is allowed: it touches no directory.
  ASSERT_TRUE(run(screens::Delete_Vendor, keys_of({keys::kDown, keys::kEnter, keys::alt_key('Y')})));
  EXPECT_EQ(record_count(), 2u);
  EXPECT_EQ(dir.read("../outside/koraven.cgy"), "Secret\r\n");
}

// GAMES is picked as record 2 and its name is changed in a real edit form. BOOKS is then removed
// behind the form's back, so record 2 is now SOFT. Both rewrite and remove must refuse the stale
// pick and leave the file as it was. A pick made at record 1 from the current bytes saves, and
// SOFT is untouched.
TEST_F(VendorScreens, SavesOntoAPickedVendorThatMovedAreRefused) {
  add("BOOKS", "Books");
  add("GAMES", "Games");
  add("SOFT", "Soft");
  catalogue::VendorFile file = catalogue::VendorFile::open(st.korvdir);
  const screens::PickedVendor games{2, file.read(2)};
  file.close();
  // What Edit Vendor's form stores on Save: the name changed.
  forms::RecordForm<catalogue::vendors> edit_form(ui, screens::edit_vendor_form("GAMES"));
  edit_form.load(games.record);
  ASSERT_TRUE(edit_form.set_text(edit_form.id_of("Vendor Name"), "Games changed"));
  // The callback that rewrite_picked_vendor is given to store the form's edited fields into a
  // record.
  const auto form = [&edit_form](catalogue::vendors& r) { edit_form.store(r); };
  // Another program removes BOOKS: GAMES is now record 1, SOFT record 2.
  catalogue::remove_vendor(st.korvdir, 1);
  const std::string moved = vendor_file();
  EXPECT_FALSE(screens::rewrite_picked_vendor(st.korvdir, games, form));
  EXPECT_FALSE(screens::remove_picked_vendor(st, games));
  EXPECT_EQ(vendor_file(), moved);
  // Still in its place, it is saved there.
  const screens::PickedVendor games_now{1, record(1)};
  EXPECT_TRUE(screens::rewrite_picked_vendor(st.korvdir, games_now, form));
  EXPECT_EQ(record(1).vendor_name, "Games changed");
  EXPECT_EQ(record(2).code(), "SOFT");
}

}  // namespace
