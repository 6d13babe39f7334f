#include "screens/name_lists.hpp"

#include "catalogue/paymethod_record.hpp"
#include "catalogue/record_fields.hpp"
#include "catalogue/record_layout.hpp"
#include "catalogue/record_moves.hpp"
#include "catalogue/ship_pay_files.hpp"
#include "catalogue/shipper_record.hpp"
#include "screens/ship_pay_forms.hpp"

namespace screens {

namespace {

constexpr std::size_t kNameColumns = 62;

// Only the name is decoded: the list never needs the rest of a record.
template <class R>
std::vector<std::string> name_lines(const platform::RecordFile& file, const schema::RecordField<R>& name) {
  std::vector<std::string> lines;
  lines.reserve(file.count());
  catalogue::scan_records(file, [&](std::string_view record, std::size_t) {
    lines.push_back(name_pick_line(catalogue::get_text(record, name.offset, name.size)));
  });
  return lines;
}

}  // namespace

std::string name_pick_line(std::string_view name) {
  std::string line(name.substr(0, kNameColumns));
  line.resize(kNameColumns, ' ');
  return line;
}

std::vector<std::string> shipper_list_lines(const platform::RecordFile& shipfile) {
  return name_lines(shipfile, catalogue::shipper_field::method);
}

std::vector<std::string> paymethod_list_lines(const platform::RecordFile& payfile) {
  return name_lines(payfile, catalogue::paymethod_field::paymethod);
}

int Pickshippers(editor::EditorState& st, tui::Ui& ui, const platform::RecordFile& shipfile) {
  return pick_record(st, ui, editor::kShipperList, shipper_list_lines(shipfile), st.lastprodpick);
}

int Pickpaymeth(editor::EditorState& st, tui::Ui& ui, const platform::RecordFile& payfile) {
  return pick_record(st, ui, editor::kPayMethodList, paymethod_list_lines(payfile), st.lastprodpick);
}

void edit_shippers(editor::EditorState& st, tui::Ui& ui) {
  platform::RecordFile shipfile = catalogue::open_shippers(st.files.shipfile);
  edit_record_list(st, st.lastprodpick,
                   {[&] { return Pickshippers(st, ui, shipfile); },
                    [&](int position) { edit_record(kShipperScreen, st, ui, shipfile, position); },
                    [&](int position) { catalogue::insert_shipper(shipfile, static_cast<std::size_t>(position)); }});
  shipfile.close();
}

void edit_paymethods(editor::EditorState& st, tui::Ui& ui) {
  platform::RecordFile payfile = catalogue::open_paymethods(st.files.payfile);
  edit_record_list(st, st.lastprodpick,
                   {[&] { return Pickpaymeth(st, ui, payfile); },
                    [&](int position) { edit_record(kPaymethodScreen, st, ui, payfile, position); },
                    [&](int position) { catalogue::insert_paymethod(payfile, static_cast<std::size_t>(position)); }});
  payfile.close();
}

}  // namespace screens
