/*
 * Builds an editor data root on disk and drives the running editor through a PtySession until a
 * chosen screen is reached. make_one_vendor_root must run before a session is started with
 * editor_options, because the editor finds its data through the KORAVEN variable and the vendor
 * code argument. pass_banner is the first step of every session. run_menu_item and quit_editor
 * come after it, and each waits on screen text rather than on time.
 */
#include "support/editor_root.hpp"

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_file.hpp"
#include "platform/files.hpp"
#include "support/programs.hpp"

namespace testsupport {

// The order matters: the vendor file must exist before append_vendor adds to it, and the vendor
// folder must exist before filecheck fills it.
void make_one_vendor_root(const TempDir& root, const std::string& code, const std::string& name) {
  root.write("korv_ed.hlp", platform::read_file(source_file("data/korv_ed.hlp")));
  const std::string korvdir = root.path() + "/";
  catalogue::VendorFiles files;
  catalogue::create_vendor_file(korvdir, true, files);
  catalogue::vendors v;
  v.vendor_name = name;
  v.set_code(code, 7);
  catalogue::append_vendor(korvdir, v);
  platform::make_dir(korvdir + code);
  catalogue::filecheck(files, korvdir, catalogue::vendor_dir(korvdir, code), name);
}

PtyOptions editor_options(const TempDir& root, const std::string& code) {
  PtyOptions o;
  o.args = {code};
  o.env = {{"KORAVEN", root.path()}};
  o.cwd = root.path();
  return o;
}

::testing::AssertionResult pass_banner(PtySession& s, AfterBanner then) {
  // Enter leaves the banner. Each case then names the box that may cover it and how that box goes
  // away.
  if (!s.wait_for_text("E D I T O R")) return ::testing::AssertionFailure() << "no banner\n" << s.dump();
  s.press(Key::Enter);
  // The box shown after the banner (over it), the key that leaves it, and a
  // text of it that is gone once it is.
  const char* box = nullptr;
  Key leave = Key::Esc;
  const char* gone = nullptr;
  switch (then) {
    case AfterBanner::MenuBar:
      break;
    case AfterBanner::VendorList:
      box = " Select a Vendor ";
      gone = "Select a Vendor";
      break;
    case AfterBanner::NoVendors:
      box = "There are no vendors defined!";
      leave = Key::Enter;
      gone = "no vendors defined";
      break;
  }
  // With no box, the banner's own disappearance is the sign that the menu bar is up.
  if (box == nullptr) {
    if (!s.wait_until([&] { return !s.screen_contains("E D I T O R"); }))
      return ::testing::AssertionFailure() << "the banner stayed\n" << s.dump();
  } else {
    if (!s.wait_for_text(box)) return ::testing::AssertionFailure() << "no box " << box << "\n" << s.dump();
    s.press(leave);
    if (!s.wait_until([&] { return !s.screen_contains(gone); }))
      return ::testing::AssertionFailure() << "the box stayed: " << box << "\n" << s.dump();
  }
  // Waiting until the program is quiet keeps the next keys from arriving while it is still
  // drawing.
  s.wait_quiet();
  return ::testing::AssertionSuccess();
}

// The editor must end by itself with status 0 after Alt+X.
void quit_editor(PtySession& s, const std::string& gone) {
  if (!gone.empty()) {
    ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains(gone); })) << s.dump();
  }
  s.wait_quiet();
  s.alt('x');
  EXPECT_EQ(s.wait_exit(), 0) << s.dump();
}

::testing::AssertionResult run_menu_item(PtySession& s, char menu, const std::string& item, char letter,
                                         const std::string& title) {
  // The item's text proves the menu opened before its letter is typed. Without that check, the
  // letter could reach the screen below.
  s.alt(menu);
  if (!s.wait_for_text(item)) return ::testing::AssertionFailure() << "no item " << item << "\n" << s.dump();
  s.type(std::string(1, letter));
  if (!s.wait_for_text(title)) return ::testing::AssertionFailure() << "no screen " << title << "\n" << s.dump();
  s.wait_quiet();
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
