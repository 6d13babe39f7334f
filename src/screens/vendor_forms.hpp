#pragma once
// The Vendors menu's New Vendor, Edit Vendor and Delete Vendor: the vendor
// forms, the confirmation box, and the file work behind them (which never
// draws, so it is tested without a screen).
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/vendor_record.hpp"
#include "editor/editor_state.hpp"
#include "forms/form_rows.hpp"
#include "tui/ui.hpp"

namespace screens {

// A vendor code names a directory under the data root, so it is taken only
// as a plain DOS directory name: 1 to 8 characters from the letters, digits
// and ! # $ % & ' ( ) - @ ^ _ { } ~, and no device name (CON, PRN, AUX, NUL,
// COM1-COM9, LPT1-LPT9). A dot, a slash or a backslash would let the code
// reach outside the data root or name something that is not a directory.
bool valid_vendor_code(std::string_view code);

// The two vendor forms. New Vendor edits the plain code in `vendor_code`
// (save_new_vendor scrambles it); Edit Vendor is the same form without the
// code field.
forms::FormSpec<catalogue::vendors> new_vendor_form();
forms::FormSpec<catalogue::vendors> edit_vendor_form(std::string_view code);

// The New Vendor form's starting record: an empty code and name, invoice 1,
// the sysop's default merchant ID (line 1 of the data root's qtx.ctl, cut to
// the field's 5 characters; empty when the file cannot be read), and the
// invoice-recipient settings of the vendor file's last record (the header
// when there is no vendor yet; send-to-sysop as 1 or 0).
catalogue::vendors new_vendor_defaults(std::string_view korvdir);

// Saves a new vendor from the New Vendor form's record (its `vendor_code`
// the plain code): takes over korvdir + code when it already holds the four
// catalogue files, else makes it with its invoice directory and default
// file set; then appends the record, the code upper-cased and scrambled with
// the clock's seconds. False, with nothing written, when the code is not a
// valid directory name or the directory cannot be made. The editor's bound
// catalogue files are not touched: the screens stay on the active vendor.
bool save_new_vendor(std::string_view korvdir, const catalogue::vendors& entered);

// Removes vendor `code` from the vendor file; when it is the active vendor,
// no vendor is active afterwards. Its directory stays on disk.
void remove_vendor_by_code(editor::EditorState& st, std::string_view code);

// The three commands (New Vendor 402, Edit Vendor 406, Delete Vendor 403).
// Each returns with the desktop cleared.
void Create_Vendor(editor::EditorState& st, tui::Ui& ui);
void Edit_Vendor(editor::EditorState& st, tui::Ui& ui);
void Delete_Vendor(editor::EditorState& st, tui::Ui& ui);

}  // namespace screens
