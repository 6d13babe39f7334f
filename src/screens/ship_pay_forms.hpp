#pragma once
// The shipper and payment-method forms: one record of the open file, with
// Save (writes it back in place), Cancel (writes nothing) and Delete
// (removes it at once, without a question). F4 and F5 copy and paste whole
// shipping or payment methods.
#include "catalogue/paymethod_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "forms/form_rows.hpp"
#include "screens/record_screen.hpp"

namespace screens {

// The forms' tables: fields in focus order, then Save, Cancel and Delete.
forms::FormTable<catalogue::shippers> shipper_form();
forms::FormTable<catalogue::paymethods> paymethod_form();

// What Save adds to the fields. A shipper's weight unit of 0 pounds (first
// or additional) is stored as 1, silently. A payment method's type and
// clear-before-delivery flag are stored as the form shows them even when
// the sysop left them alone.
void shipper_weights_on_save(catalogue::shippers& rec);
void paymethod_on_save(catalogue::paymethods& rec);

// The screens edit_record runs on a record of the shipper file and of the
// payment-method file.
extern const RecordScreen<catalogue::shippers> kShipperScreen;
extern const RecordScreen<catalogue::paymethods> kPaymethodScreen;

}  // namespace screens
