/*
 * Describes the shipper form: its box, five carried fields with their help topics and prompts, and
 * Save, Cancel and Delete buttons. The buttons map to Finished, Escaped and Stop1, which
 * edit_record turns into a write, nothing and a removal. kShipperScreen ties the table to the unit
 * labels drawn beside the weight fields, the zero-weight correction run on Save, and
 * catalogue::delete_shipper.
 */
#include "screens/ship_pay_forms.hpp"

#include "catalogue/ship_pay_files.hpp"
#include "widgets/screen_frame.hpp"

namespace screens {

namespace {

// The help topics (lines of korv_ed.hlp) of the fields and the buttons.
enum ShipperTopic { kMethodTopic = 14, kPriceaTopic, kWeightaTopic, kPricebTopic, kWeightbTopic, kButtonsTopic };

// The weights' unit, after each weight field, in the box's own colours.
void write_units(tui::Ui& ui) {
  // These positions sit after the weighta field on row 7 and the weightb field on row 9, so moving
  // either field means moving its unit label too.
  ui.screen.write(48, 7, "pound", widgets::IOSCR_COL);
  ui.screen.write(54, 9, "pound", widgets::IOSCR_COL);
}

}  // namespace

forms::FormTable<catalogue::shippers> shipper_form() {
  namespace S = catalogue::shipper_field;
  using forms::fixed, forms::text;
  return {
      {2, 3, 78, 14, " Shipper Information "},
      {
          text<S::method>(15, 5, 35).labelled("Method").help(kMethodTopic).carry()
              .prompt("Enter shiping method (Will call, UPS, FEDX, UPS RED, etc..)"),
          fixed<S::pricea>(15, 7).labelled("Amount").help(kPriceaTopic).erase_default().carry()
              .prompt("Enter price for the first weight unit"),
          fixed<S::weighta>(38, 7).labelled("for the first").help(kWeightaTopic).erase_default().carry()
              .prompt("Enter the weight in pounds of the first weight unit"),
          fixed<S::priceb>(15, 9).labelled("Amount").help(kPricebTopic).erase_default().carry()
              .prompt("Enter price each additional weight unit"),
          fixed<S::weightb>(44, 9).labelled("for each additional").help(kWeightbTopic).erase_default()
              .carry().prompt("Enter the weight in pounds of the additional weight units"),
      },
      {
          {"  ~S~ave  ", 16, 12, tui::tAction::Finished, kButtonsTopic,
           "Save the shipping method and go back to the list"},
          {" ~C~ancel ", 36, 12, tui::tAction::Escaped, kButtonsTopic,
           "Go back to the list without saving"},
          {" ~D~elete ", 56, 12, tui::tAction::Stop1, kButtonsTopic,
           "Delete the shipping method at once (nothing asks first)"},
      },
  };
}

// Only an exact zero is changed: a weight of 2 stays 2 and a weight of 0 becomes 1, so neither
// weight is 0 once Save has run.
void shipper_weights_on_save(catalogue::shippers& rec) {
  if (rec.weighta == 0) rec.weighta = 1;
  if (rec.weightb == 0) rec.weightb = 1;
}

// on_save also receives the editor state, which this lambda ignores; it only adapts
// shipper_weights_on_save to that signature.
const RecordScreen<catalogue::shippers> kShipperScreen{
    .table = shipper_form,
    .clipboard = true,
    .decorate = write_units,
    .on_save = [](editor::EditorState&, catalogue::shippers& rec) { shipper_weights_on_save(rec); },
    .remove = catalogue::delete_shipper,
};

}  // namespace screens
