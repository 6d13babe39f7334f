#pragma once
// The Vendors menu's New Vendor, Edit Vendor and Delete Vendor: the vendor
// forms, the confirmation box, and the file work behind them (which never
// draws, so it is tested without a screen).
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/vendor_record.hpp"
#include "editor/clipboard.hpp"
#include "editor/editor_state.hpp"
#include "tui/ui.hpp"

namespace screens {

// A vendor code names a directory under the data root, so it is taken only
// as a plain DOS directory name: 1 to 8 characters from the letters, digits
// and ! # $ % & ' ( ) - @ ^ _ { } ~, and no device name (CON, PRN, AUX, NUL,
// COM1-COM9, LPT1-LPT9). A dot, a slash or a backslash would let the code
// reach outside the data root or name something that is not a directory.
bool valid_vendor_code(std::string_view code);

// What the vendor forms edit: the code (New Vendor only), the next invoice
// number and the fields the clipboard carries.
struct VendorForm {
  std::string code;
  long lastord = 1;
  editor::VendorFields fields;
};

// The New Vendor form's starting values: an empty code and name, invoice 1,
// the sysop's default merchant ID (line 1 of the data root's qtx.ctl, cut to
// the field's 5 characters; empty when the file cannot be read), and the
// invoice-recipient settings of the vendor file's last record (the header
// when there is no vendor yet).
VendorForm new_vendor_defaults(std::string_view korvdir);

// The values an Edit Vendor form starts with, and the record it saves back
// (only the form's fields change; code and scramble code stay).
VendorForm vendor_form_of(const catalogue::vendors& record);
void apply_vendor_form(catalogue::vendors& record, const VendorForm& form);

// Saves a new vendor: takes over korvdir + code when it already holds the
// four catalogue files, else makes it with its invoice directory and default
// file set; then appends the record, scrambled with the clock's seconds.
// False, with nothing written, when the code is not a valid directory name
// or the directory cannot be made. The editor's bound catalogue files are
// not touched: the screens stay on the active vendor.
bool save_new_vendor(std::string_view korvdir, const VendorForm& form);

// Removes vendor `code` from the vendor file; when it is the active vendor,
// no vendor is active afterwards. Its directory stays on disk.
void remove_vendor_by_code(editor::EditorState& st, std::string_view code);

// The three commands (New Vendor 402, Edit Vendor 406, Delete Vendor 403).
// Each returns with the desktop cleared.
void Create_Vendor(editor::EditorState& st, tui::Ui& ui);
void Edit_Vendor(editor::EditorState& st, tui::Ui& ui);
void Delete_Vendor(editor::EditorState& st, tui::Ui& ui);

}  // namespace screens
