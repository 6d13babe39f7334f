#pragma once
// Edit Products: the product list over the active vendor's koraven.cat and
// the product form on the chosen or a newly inserted product, until the
// sysop leaves the list.
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_state.hpp"
#include "screens/record_list.hpp"
#include "storage/record_file.hpp"
#include "tui/ui.hpp"

namespace screens {

// One line of the list: the description padded with blanks to 62 columns,
// then the price with two decimals right-justified in 8 (a longer number
// keeps its first 8 characters).
std::string product_pick_line(std::string_view desc, float price);

// What the list shows and searches, for every whole record in file order (a
// partial record at the end of the file is not a product): its line, and
// the texts Ctrl+E searches besides (the five lines of the extended
// description and the user mods, each ended by a zero so that no match
// runs from one into the next). Read once, so a search reads no file.
struct ProductListTexts {
  std::vector<std::string> lines;
  std::vector<std::string> more;
};
ProductListTexts product_list_texts(const storage::RecordFile& prodfile);

// Shows the list with entry st.lastprodpick highlighted; sets st.status and
// st.lastprodpick and returns the chosen position (the record count for the
// empty last line). Ins does nothing on a file of 32767 products.
int PickProduct(editor::EditorState& st, tui::Ui& ui, const storage::RecordFile& prodfile);

// Edit Products (command 201): the list and the product form, until the
// sysop leaves the list. An insert marks the products as changed, so the
// new record's item number is put right by the next renumbering even when
// its form is cancelled.
void edit_products(editor::EditorState& st, tui::Ui& ui);

}  // namespace screens
