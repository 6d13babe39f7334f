#pragma once
// The product form: one record of the open product file, with Save (writes
// it back in place), Cancel (writes nothing) and Delete (removes it at once).
// The Category field takes only names of the vendor's category list (F2
// picks one); F4 and F5 copy and paste whole products.
#include "catalogue/product_record.hpp"
#include "forms/form_rows.hpp"
#include "screens/record_screen.hpp"

namespace screens {

// The form's table: fields in focus order, then Save, Cancel and Delete.
forms::FormTable<catalogue::Products> product_form();

// The screen edit_record runs on a record of the product file.
extern const RecordScreen<catalogue::Products> kProductScreen;

}  // namespace screens
