#pragma once
// The product form: one record of the open product file, with Save (writes
// it back in place), Cancel (writes nothing) and Delete (removes it at once).
// The Category field takes only names of the vendor's category list (F2
// picks one); F4 and F5 copy and paste whole products.
#include "catalogue/product_record.hpp"
#include "editor/editor_state.hpp"
#include "forms/form_rows.hpp"
#include "platform/record_file.hpp"
#include "tui/ui.hpp"

namespace screens {

// The form's table: fields in focus order, then Save, Cancel and Delete.
forms::FormTable<catalogue::Products> product_form();

// Runs the form on the record at `position` (from 0). A position the file
// no longer holds opens nothing.
void Edit_product(editor::EditorState& st, tui::Ui& ui, platform::RecordFile& prodfile, int position);

}  // namespace screens
