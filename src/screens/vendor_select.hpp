#pragma once
// Making a vendor active: by its code (the command line, the single
// catalogue) or from the vendor pick list, which also names the vendor for
// Edit Vendor and Delete Vendor. Choosing binds the vendor's catalogue files
// and loads its category list.
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/vendor_file.hpp"
#include "editor/editor_state.hpp"
#include "screens/vendor_checks.hpp"
#include "tui/ui.hpp"

namespace screens {

// One line of the vendor list: the code left-justified in 10 columns and
// the name in 50, each cut when longer.
std::string vendor_pick_line(std::string_view code, std::string_view name);

// Shows the vendor list; returns the chosen vendor's record number and
// record (line i is record i), or nothing when the sysop left the list with
// Esc or its close icon. F1 shows help. The vendor file stays open.
std::optional<PickedVendor> pick_vendor_record(editor::EditorState& st, tui::Ui& ui,
                                             const catalogue::VendorFile& vendor_file);

// Shows the vendor list; returns the chosen vendor's code, or an empty text
// when the sysop left the list with Esc or its close icon. F1 shows help.
// The vendor file stays open for the caller.
std::string PickVendor(editor::EditorState& st, tui::Ui& ui,
                       const catalogue::VendorFile& vendor_file);

// An empty code lets the sysop pick. A code that names no vendor changes
// nothing and shows nothing; a listed code that is no plain directory name
// is refused with an error box. Afterwards, whenever a vendor is active (the
// new one, or the one kept when the list was left), its files are bound and
// its category list is read again. Renumbers the products first when they
// were changed.
void Choose_Vendor(editor::EditorState& st, tui::Ui& ui, std::string_view code);

}  // namespace screens
