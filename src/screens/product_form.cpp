/*
 * Builds the product form table and the RecordScreen that edit_record runs on products. Each row
 * binds a record field by kind (text, fixed or integer) at a column and line, with its help topic
 * and prompt. Every row is marked carry, including the hidden stock row.
 */
#include "screens/product_form.hpp"

#include <string_view>

#include "catalogue/product_file.hpp"

namespace screens {

namespace {

// The five extended-description lines share one prompt. Only the first two have labels
// ("Extended", "Description"), so the block reads as one labelled field.
constexpr std::string_view kNotesPrompt = "Enter a detailed description of your product here (Optional)";

// The help topics (lines of korv_ed.hlp) of the fields and the buttons; the
// tax shares the weight's.
enum ProductTopic { kCategoryTopic = 2, kDescTopic, kNotesTopic, kUsermodsTopic, kPriceTopic, kWeightTopic,
                    // Unlisted enumerators count up from the last given value. kCategoryTopic 2
                    // makes kDescTopic 3 and so on up to kButtonsTopic 8. kQtyTopic 54 makes
                    // kMaxTopic 55, kDnldTopic 56 and kCmdTopic 57.
                    kButtonsTopic, kQtyTopic = 54, kMaxTopic, kDnldTopic, kCmdTopic };

}  // namespace

forms::FormTable<catalogue::Products> product_form() {
  namespace P = catalogue::product_field;
  using forms::fixed, forms::integer, forms::text;
  return {
      {2, 2, 78, 24, " Product Information "},
      {
          text<P::catagory>(15, 4, 35).labelled("Category").help(kCategoryTopic).carry()
              .listed_in(forms::PickList::Category)
              .prompt("Enter the category of this product or press F2 to select from list"),
          text<P::desc>(15, 6, 60).labelled("Desc").help(kDescTopic).carry()
              .prompt("Enter the main product description"),
          text<P::notes1>(15, 8, 60).labelled("Extended").help(kNotesTopic).carry().prompt(kNotesPrompt),
          text<P::notes2>(15, 9, 60).labelled("Description").help(kNotesTopic).carry().prompt(kNotesPrompt),
          text<P::notes3>(15, 10, 60).help(kNotesTopic).carry().prompt(kNotesPrompt),
          text<P::notes4>(15, 11, 60).help(kNotesTopic).carry().prompt(kNotesPrompt),
          text<P::notes5>(15, 12, 60).help(kNotesTopic).carry().prompt(kNotesPrompt),
          text<P::usermods>(15, 14, 60).labelled("User Mods").help(kUsermodsTopic).upper().carry()
              .prompt("Enter user mod info or leave blank for none"),
          text<P::cmdline>(15, 16, 60).labelled("Execute").help(kCmdTopic).upper().carry()
              .prompt("Enter command line to execute after this item is purchased"),
          text<P::dnldline>(15, 18, 60).labelled("Download").help(kDnldTopic).carry()
              .prompt("Enter the full path & file name of file to download"),
          fixed<P::price>(15, 20).labelled("Amount").help(kPriceTopic).erase_default().carry()
              .prompt("Enter price for this item"),
          fixed<P::weight>(37, 20).labelled("Weight").help(kWeightTopic).erase_default().carry()
              .prompt("Enter the weight of this item in pounds"),
          integer<P::maxperord>(57, 20).labelled("Max").help(kMaxTopic).erase_default().carry()
              .prompt("Enter the maximum qty per order or -1 to disable this feature"),
          fixed<P::tax>(67, 20).labelled("Tax").help(kWeightTopic).erase_default().carry()
              .prompt("Enter the tax percentage for this item"),
          // Not on the form: the stock cannot be edited here, yet it travels
          // with copy and paste.
          integer<P::qty>(67, 20).labelled("Qty").help(kQtyTopic).erase_default().carry().not_shown()
              .prompt("Enter the quantity in stock or -1 to disable this feature"),
      },
      {
          {"  ~S~ave  ", 16, 22, tui::tAction::Finished, kButtonsTopic,
           "Save the product and go back to the list"},
          {" ~C~ancel ", 36, 22, tui::tAction::Escaped, kButtonsTopic,
           "Go back to the list without saving"},
          {" ~D~elete ", 56, 22, tui::tAction::Stop1, kButtonsTopic,
           "Delete the product at once (nothing asks first)"},
      },
  };
}

// on_save leaves the record as the form filled it and only sets st.prodchanged. Delete calls
// catalogue::Delete_Product directly, with no question.
const RecordScreen<catalogue::Products> kProductScreen{
    .table = product_form,
    .clipboard = true,
    // The product list learns that a record changed.
    .on_save = [](editor::EditorState& st, catalogue::Products&) { st.prodchanged = true; },
    .remove = catalogue::Delete_Product,
};

}  // namespace screens
