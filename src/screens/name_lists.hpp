#pragma once
// Edit Shippers and Edit Pay Methods: the shipper and payment-method lists
// (one line per record holding its name, over the shared record list
// screen) and the loop that opens the form on the chosen or a newly
// inserted record. The lists share `lastprodpick` with the product list.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_state.hpp"
#include "platform/record_file.hpp"
#include "screens/record_list.hpp"
#include "tui/ui.hpp"

namespace screens {

// A name padded with blanks to 62 columns (the column shows what fits).
std::string name_pick_line(std::string_view name);

// The lines of every whole record in file order; a name stops at its
// field's end even when the file holds no terminating zero there.
std::vector<std::string> shipper_list_lines(const platform::RecordFile& shipfile);
std::vector<std::string> paymethod_list_lines(const platform::RecordFile& payfile);

// Show the list with entry st.lastprodpick highlighted; set st.status and
// st.lastprodpick and return the chosen record's position (the record
// count for the empty last line). Ins does nothing on a file of 32767
// records.
int Pickshippers(editor::EditorState& st, tui::Ui& ui, const platform::RecordFile& shipfile);
int Pickpaymeth(editor::EditorState& st, tui::Ui& ui, const platform::RecordFile& payfile);

// Edit Shippers (command 101) and Edit Pay Methods (command 301): the list
// and the form, until the sysop leaves the list.
void edit_shippers(editor::EditorState& st, tui::Ui& ui);
void edit_paymethods(editor::EditorState& st, tui::Ui& ui);

}  // namespace screens
