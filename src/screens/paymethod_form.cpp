#include "screens/ship_pay_forms.hpp"

#include "catalogue/ship_pay_files.hpp"
#include "tui/keys.hpp"

namespace screens {

namespace {

// The help topics (lines of korv_ed.hlp) of the fields and the buttons. The
// two fees share one topic.
enum PaymethodTopic { kNameTopic = 21, kTypeTopic, kLimitTopic, kFeeTopic, kClearTopic, kButtonsTopic };

}  // namespace

forms::FormTable<catalogue::paymethods> paymethod_form() {
  namespace M = catalogue::paymethod_field;
  using forms::fixed, forms::radio, forms::text, forms::yes_no;
  namespace keys = tui::keys;
  return {
      {2, 3, 78, 17, " Payment Method Information "},
      {
          text<M::paymethod>(27, 5, 35).labelled("Pay Method").help(kNameTopic).carry()
              .prompt("Enter method of payment to be displayed to the user"),
          fixed<M::creditlimit>(27, 7).labelled("Credit Limit").help(kLimitTopic).erase_default().carry()
              .prompt("Enter credit limit for this paymethod or 0 for none"),
          fixed<M::cardfee>(27, 9).labelled("Flat Fee").help(kFeeTopic).erase_default().carry()
              .prompt("Enter the fee for this payment type"),
          fixed<M::percentage>(27, 11).labelled("Percentage Fee").help(kFeeTopic).erase_default().carry()
              .prompt("Enter the percentage of sale to charge for this payment type"),
          yes_no<M::clearbd>(27, 13).labelled("Clear before delivery").help(kClearTopic)
              .prompt("Do you want the user to be told his payment must clear before delivery"),
          radio<M::cardfmt>(44, 8, 18, 4,
                {{"QT~X~ Checking", keys::alt_key('X'), "QTX"},
                 {"C~r~edit Card", keys::alt_key('R'), "CC"},
                 {"~O~ther", keys::alt_key('O'), ""}})
              .labelled("Payment Type").help(kTypeTopic).carry().prompt("Select a payment type"),
      },
      {
          {"  ~S~ave  ", 16, 15, tui::tAction::Finished, kButtonsTopic,
           "Save the payment method and go back to the list"},
          {" ~C~ancel ", 36, 15, tui::tAction::Escaped, kButtonsTopic,
           "Go back to the list without saving"},
          {" ~D~elete ", 56, 15, tui::tAction::Stop1, kButtonsTopic,
           "Delete the payment method at once (nothing asks first)"},
      },
  };
}

void paymethod_on_save(catalogue::paymethods& rec) {
  // Intended: a stored type that is neither "QTX", "CC" nor empty selects no
  // item, the group then reads as "other", and Save stores the empty text.
  // A known type in lower case is stored in upper case.
  rec.cardfmt = catalogue::cardfmt_text(catalogue::cardfmt_of(rec.cardfmt));
  // Any flag but 1 shows No, and No is stored as 0.
  if (rec.clearbd != 1) rec.clearbd = 0;
}

const RecordScreen<catalogue::paymethods> kPaymethodScreen{
    .table = paymethod_form,
    .clipboard = true,
    .on_save = [](editor::EditorState&, catalogue::paymethods& rec) { paymethod_on_save(rec); },
    .remove = catalogue::delete_paymethod,
};

}  // namespace screens
