#pragma once
// The Vendors menu's New Vendor, Edit Vendor and Delete Vendor: the vendor
// forms, the confirmation box, and the file work behind them (which never
// draws, so it is tested without a screen).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/vendor_code.hpp"
#include "catalogue/vendor_record.hpp"
#include "editor/editor_state.hpp"
#include "forms/form_rows.hpp"
#include "screens/vendor_checks.hpp"
#include "tui/ui.hpp"

namespace screens {

// Only plain DOS directory names are vendor codes (catalogue/vendor_code.hpp).
using catalogue::valid_vendor_code;

// The two vendor forms. New Vendor edits the plain code in `vendor_code`
// (save_new_vendor scrambles it); Edit Vendor is the same form without the
// code field.
forms::FormTable<catalogue::vendors> new_vendor_form();
forms::FormTable<catalogue::vendors> edit_vendor_form(std::string_view code);

// The New Vendor form's starting record: an empty code and name, invoice 1,
// the sysop's default merchant ID (line 1 of the data root's qtx.ctl, cut to
// the field's 5 characters; empty when the file cannot be read), and the
// invoice-recipient settings of the vendor file's last record (the header
// when there is no vendor yet; send-to-sysop as 1 or 0).
catalogue::vendors new_vendor_defaults(std::string_view korvdir);

// What New Vendor's Save came to: saved, or the lines of the error box
// that says why not.
struct NewVendorResult {
  bool saved = false;
  std::vector<std::string> problem;
  explicit operator bool() const { return saved; }
};

// Saves a new vendor from the New Vendor form's record (its `vendor_code`
// the plain code): takes over korvdir + code when it already holds the four
// catalogue files (a vendor deleted earlier), else makes it with its
// invoice directory and default file set, all or nothing; then appends the
// record, the code upper-cased and scrambled with the clock's seconds.
// Refused, with nothing written, for a code new_vendor_code_problem names
// (not a directory name, a device, already listed, something else in the
// way) and when the directory cannot be made (a full disk). The editor's
// bound catalogue files are not touched: the screens stay on the active
// vendor.
NewVendorResult save_new_vendor(std::string_view korvdir, const catalogue::vendors& entered);

// Edit Vendor's save and Delete Vendor's removal of the vendor the pick list
// named, by its record number (a code may be listed twice): false, with
// nothing written, when that record no longer holds the picked vendor.
// `edit` changes the record as read again. Removing the active vendor leaves
// no vendor active; its directory stays on disk.
bool rewrite_picked_vendor(std::string_view korvdir, const PickedVendor& picked,
                           const std::function<void(catalogue::vendors&)>& edit);
bool remove_picked_vendor(editor::EditorState& st, const PickedVendor& picked);

// The three commands (New Vendor 402, Edit Vendor 406, Delete Vendor 403).
// Each returns with the desktop cleared.
void Create_Vendor(editor::EditorState& st, tui::Ui& ui);
void Edit_Vendor(editor::EditorState& st, tui::Ui& ui);
void Delete_Vendor(editor::EditorState& st, tui::Ui& ui);

}  // namespace screens
