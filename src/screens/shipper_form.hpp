#pragma once
// The shipper form: one record of the open shipper file, with Save (writes
// it back in place), Cancel (writes nothing) and Delete (removes it at once,
// without a question). F4 and F5 copy and paste whole shipping methods.
#include "catalogue/shipper_record.hpp"
#include "forms/form_rows.hpp"
#include "screens/record_screen.hpp"

namespace screens {

// The form's table: fields in focus order, then Save, Cancel and Delete.
forms::FormTable<catalogue::shippers> shipper_form();

// What Save adds to the fields: a weight unit of 0 pounds (first or
// additional) is stored as 1, silently.
void shipper_weights_on_save(catalogue::shippers& rec);

// The screen edit_record runs on a record of the shipper file.
extern const RecordScreen<catalogue::shippers> kShipperScreen;

}  // namespace screens
