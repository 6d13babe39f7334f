/*
 * Builds the lines of the shipper and payment-method lists and binds each list's NameList to the
 * generic pick and edit routines. Each line comes straight from a raw record: the name field is
 * read at its layout's offset and size, then cut or padded to 62 columns.
 */
#include "screens/name_lists.hpp"

#include "catalogue/record_fields.hpp"
#include "catalogue/record_moves.hpp"

namespace screens {

namespace {

constexpr std::size_t kNameColumns = 62;

}  // namespace

// substr cuts a longer name and resize pads a shorter one, so every line is exactly 62 characters.
// A 70-character name loses its last 8.
std::string name_pick_line(std::string_view name) {
  std::string line(name.substr(0, kNameColumns));
  line.resize(kNameColumns, ' ');
  return line;
}

// Only the name is decoded: the list never needs the rest of a record.
std::vector<std::string> name_list_lines(const storage::RecordFile& file, const schema::FieldLayout& name) {
  std::vector<std::string> lines;
  lines.reserve(file.count());
  catalogue::scan_records(file, [&](std::string_view record, std::size_t) {
    lines.push_back(name_pick_line(catalogue::get_text(record, name.offset, name.size)));
  });
  return lines;
}

std::vector<std::string> shipper_list_lines(const storage::RecordFile& shipfile) {
  return name_list_lines(shipfile, kShipperNames.name.layout());
}

std::vector<std::string> paymethod_list_lines(const storage::RecordFile& payfile) {
  return name_list_lines(payfile, kPayMethodNames.name.layout());
}

int Pickshippers(editor::EditorState& st, tui::Ui& ui, const storage::RecordFile& shipfile) {
  return pick_name(st, ui, kShipperNames, shipfile);
}

int Pickpaymeth(editor::EditorState& st, tui::Ui& ui, const storage::RecordFile& payfile) {
  return pick_name(st, ui, kPayMethodNames, payfile);
}

void edit_shippers(editor::EditorState& st, tui::Ui& ui) { edit_name_list(st, ui, kShipperNames); }

void edit_paymethods(editor::EditorState& st, tui::Ui& ui) { edit_name_list(st, ui, kPayMethodNames); }

}  // namespace screens
