#pragma once
// Lists of records shown by their names (shippers, payment methods): one
// line per record holding its name, over the shared record list screen,
// and the loop that opens the record's screen on the chosen or a newly
// inserted record. The lists share `lastprodpick` with the product list.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/paymethod_record.hpp"
#include "catalogue/record_files.hpp"
#include "catalogue/shipper_record.hpp"
#include "editor/editor_state.hpp"
#include "editor/list_look.hpp"
#include "schema/record_layout.hpp"
#include "screens/record_list.hpp"
#include "screens/record_screen.hpp"
#include "screens/ship_pay_forms.hpp"
#include "storage/record_file.hpp"
#include "tui/ui.hpp"

namespace screens {

// A list of names: the catalogue file it shows, its window, the field
// that names a record, and the screen Enter and Ins open.
template <class R>
struct NameList {
  const catalogue::CatalogueFile* file;
  const editor::ListLook* look;
  schema::RecordField<R> name;
  const RecordScreen<R>* screen;
};

inline constexpr NameList<catalogue::shippers> kShipperNames{&catalogue::kShipperFile, &editor::kShipperList,
                                                             catalogue::shipper_field::method, &kShipperScreen};
inline constexpr NameList<catalogue::paymethods> kPayMethodNames{&catalogue::kPaymethodFile, &editor::kPayMethodList,
                                                                 catalogue::paymethod_field::paymethod,
                                                                 &kPaymethodScreen};

// A name padded with blanks to 62 columns (the column shows what fits).
std::string name_pick_line(std::string_view name);

// The lines of every whole record in file order; a name stops at its
// field's end even when the file holds no terminating zero there.
std::vector<std::string> name_list_lines(const storage::RecordFile& file, const schema::FieldLayout& name);
std::vector<std::string> shipper_list_lines(const storage::RecordFile& shipfile);
std::vector<std::string> paymethod_list_lines(const storage::RecordFile& payfile);

// Show the list with entry st.lastprodpick highlighted; set st.status and
// st.lastprodpick and return the chosen record's position (the record
// count for the empty last line). Ins does nothing on a file of 32767
// records.
template <class R>
int pick_name(editor::EditorState& st, tui::Ui& ui, const NameList<R>& list, const storage::RecordFile& file) {
  return pick_record(st, ui, *list.look, name_list_lines(file, list.name.layout()), st.lastprodpick);
}
int Pickshippers(editor::EditorState& st, tui::Ui& ui, const storage::RecordFile& shipfile);
int Pickpaymeth(editor::EditorState& st, tui::Ui& ui, const storage::RecordFile& payfile);

// The list and the record's screen, until the sysop leaves the list; Ins
// makes the file's new record at the place.
template <class R>
void edit_name_list(editor::EditorState& st, tui::Ui& ui, const NameList<R>& list) {
  storage::RecordFile file = catalogue::open_in(st.files, *list.file);
  edit_record_list(st, st.lastprodpick,
                   {[&] { return pick_name(st, ui, list, file); },
                    [&](int position) { edit_record(*list.screen, st, ui, file, position); },
                    [&](int position) {
                      catalogue::insert_new_record(file, *list.file, static_cast<std::size_t>(position));
                    }});
  file.close();
}

// Edit Shippers and Edit Pay Methods.
void edit_shippers(editor::EditorState& st, tui::Ui& ui);
void edit_paymethods(editor::EditorState& st, tui::Ui& ui);

}  // namespace screens
