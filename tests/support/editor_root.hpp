#pragma once
// The editor's screens in a terminal: a data root with one vendor, the
// editor started on it, and the way from its opening banner to a screen.
#include <gtest/gtest.h>

#include <string>

#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace testsupport {

// Fills `root` with the help file, a vendor file and one vendor (`code`,
// `name`) with the files a new vendor gets.
void make_one_vendor_root(const TempDir& root, const std::string& code = "ACME",
                          const std::string& name = "Acme");

// The editor started on vendor `code` of `root`, in that folder.
PtyOptions editor_options(const TempDir& root, const std::string& code = "ACME");

// What the editor shows after its opening banner, before the menu bar.
enum class AfterBanner {
  MenuBar,     // nothing: the menu bar at once
  VendorList,  // the vendor pick list, left with Esc
  NoVendors,   // the notice that there are no vendors, left with Enter
};

// Past the opening banner, and what follows it, to the menu bar.
::testing::AssertionResult pass_banner(PtySession& s, AfterBanner then = AfterBanner::MenuBar);

// Alt+X once `gone` (when given) has left the screen; the editor ends with
// status 0.
void quit_editor(PtySession& s, const std::string& gone = {});

// Runs a menu item from the menu bar: Alt+`menu` opens its menu, showing
// `item`; `letter` chooses it; the screen is there when `title` shows.
::testing::AssertionResult run_menu_item(PtySession& s, char menu, const std::string& item, char letter,
                                         const std::string& title);

}  // namespace testsupport
