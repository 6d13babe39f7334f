#include "screens/shipper_form.hpp"

#include "catalogue/ship_pay_files.hpp"
#include "widgets/korvhelp.hpp"

namespace screens {

namespace {

// Field identifiers: they choose the help topic of the focused field.
enum ShipperFieldId { kMethodId = 1, kPriceaId = 2, kWeightaId = 3, kPricebId = 4, kWeightbId = 5, kButtonsId = 6 };

// The weights' unit, after each weight field, in the box's own colours.
void write_units(tui::Ui& ui) {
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
          text<S::method>(15, 5, 35).labelled("Method").help(kMethodId).carry()
              .prompt("Enter shiping method (Will call, UPS, FEDX, UPS RED, etc..)"),
          fixed<S::pricea>(15, 7, 5, 2).labelled("Amount").help(kPriceaId).erase_default().carry()
              .prompt("Enter price for the first weight unit"),
          fixed<S::weighta>(38, 7, 5, 3).labelled("for the first").help(kWeightaId).erase_default().carry()
              .prompt("Enter the weight in pounds of the first weight unit"),
          fixed<S::priceb>(15, 9, 5, 2).labelled("Amount").help(kPricebId).erase_default().carry()
              .prompt("Enter price each additional weight unit"),
          fixed<S::weightb>(44, 9, 5, 3).labelled("for each additional").help(kWeightbId).erase_default()
              .carry().prompt("Enter the weight in pounds of the additional weight units"),
      },
      {
          {"  ~S~ave  ", 16, 12, tui::tAction::Finished, kButtonsId,
           "Save the shipping method and go back to the list"},
          {" ~C~ancel ", 36, 12, tui::tAction::Escaped, kButtonsId,
           "Go back to the list without saving"},
          {" ~D~elete ", 56, 12, tui::tAction::Stop1, kButtonsId,
           "Delete the shipping method at once (nothing asks first)"},
      },
  };
}

void shipper_weights_on_save(catalogue::shippers& rec) {
  if (rec.weighta == 0) rec.weighta = 1;
  if (rec.weightb == 0) rec.weightb = 1;
}

const RecordScreen<catalogue::shippers> kShipperScreen{
    .code = editor::SHIPPERSCR,
    .table = shipper_form,
    .clip = &editor::Clipboard::shclip,
    .help = editor::HelpForm::Shipper,
    .on_save = [](editor::EditorState&, catalogue::shippers& rec) { shipper_weights_on_save(rec); },
    .remove = catalogue::delete_shipper,
    .decorate = write_units,
};

}  // namespace screens
