#pragma once
// The payment-method form: one record of the open payment file, with Save
// (writes it back in place), Cancel (writes nothing) and Delete (removes it
// at once, without a question). F4 and F5 copy and paste payment methods.
#include "catalogue/paymethod_record.hpp"
#include "forms/form_rows.hpp"
#include "screens/record_screen.hpp"

namespace screens {

// The form's table: fields in focus order, then Save, Cancel and Delete.
forms::FormTable<catalogue::paymethods> paymethod_form();

// What Save adds to the fields: the type and the clear-before-delivery flag
// are stored as the form shows them even when the sysop left them alone.
void paymethod_on_save(catalogue::paymethods& rec);

// The screen edit_record runs on a record of the payment-method file.
extern const RecordScreen<catalogue::paymethods> kPaymethodScreen;

}  // namespace screens
