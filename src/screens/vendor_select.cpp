#include "screens/vendor_select.hpp"

#include "catalogue/file_set.hpp"
#include "editor/list_look.hpp"
#include "editor/product_renumber.hpp"
#include "editor/shell_frame.hpp"
#include "platform/text.hpp"
#include "screens/vendor_checks.hpp"

namespace screens {

namespace {

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::string vendor_pick_line(std::string_view code, std::string_view name) {
  return padded(code, 10) + padded(name, 50);
}

std::optional<PickedVendor> pick_vendor_record(editor::EditorState& st, tui::Ui& ui,
                                             const catalogue::VendorFile& vendor_file) {
  editor::show_list_hints(st, ui, editor::kVendorList);

  std::vector<std::string> lines;
  for (const catalogue::VendorEntry& v : vendor_file.list())
    lines.push_back(vendor_pick_line(v.code, v.name));
  const tui::PickResult picked = editor::run_list(st, ui, editor::kVendorList, lines);

  const int chosen = picked.ended == tui::PickEnd::Enter ? picked.entry : 0;
  if (chosen <= 0) return std::nullopt;
  // Line i is record i: the record is read again by its number (codes may
  // be listed twice, so never looked up by its code).
  const auto number = static_cast<std::size_t>(chosen);
  if (number >= vendor_file.count()) return std::nullopt;
  return PickedVendor{number, vendor_file.read(number)};
}

std::string PickVendor(editor::EditorState& st, tui::Ui& ui,
                       const catalogue::VendorFile& vendor_file) {
  std::optional<PickedVendor> picked = pick_vendor_record(st, ui, vendor_file);
  return picked ? picked->record.code() : std::string();
}

void Choose_Vendor(editor::EditorState& st, tui::Ui& ui, std::string_view code) {
  editor::renumber_changed_products(st);

  catalogue::VendorFile vendor_file = catalogue::VendorFile::open(st.korvdir);
  std::string chosen;
  if (!code.empty()) {
    if (vendor_file.find(code)) chosen = code;
  } else {
    chosen = PickVendor(st, ui, vendor_file);
  }
  vendor_file.close();
  if (!chosen.empty()) {
    // The code names the directory the catalogue files are read and written
    // in: a code that could reach outside the data root is never used.
    if (auto problem = listed_code_problem(chosen))
      editor::error_box(st, ui, "Error", *problem);
    else
      st.activevendor = platform::upcase(chosen);
  }

  if (st.activevendor.empty()) return;
  catalogue::bind_vendor_files(st.files, catalogue::vendor_dir(st.korvdir, st.activevendor));
  catalogue::load_categories(st.files);
}

}  // namespace screens
