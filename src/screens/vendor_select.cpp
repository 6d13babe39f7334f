#include "screens/vendor_select.hpp"

#include "catalogue/file_set.hpp"
#include "editor/help_entry.hpp"
#include "editor/product_renumber.hpp"
#include "editor/shell_frame.hpp"
#include "platform/text.hpp"
#include "screens/vendor_checks.hpp"
#include "tui/pick_list.hpp"

namespace screens {

namespace {

// F1 on the vendor list: its topic in korv_ed.hlp.
constexpr int kVendorListTopic = 36;

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::string vendor_pick_line(std::string_view code, std::string_view name) {
  return padded(code, 10) + padded(name, 50);
}

std::optional<PickedVendor> PickVendorRecord(editor::EditorState& st, tui::Ui& ui,
                                             const catalogue::VendorFile& vendor_file) {
  editor::editor_frame(st, ui).BottomHelp("~ENTER~ select  ~ESC~ Abort" + std::string(editor::kFindHint));

  std::vector<std::string> lines;
  for (const catalogue::VendorEntry& v : vendor_file.list())
    lines.push_back(vendor_pick_line(v.code, v.name));

  tui::PickListOptions opts;
  opts.x1 = 7;
  opts.y1 = 3;
  opts.x2 = 74;
  opts.y2 = 21;
  opts.title = " Select a Vendor ";
  opts.border = tui::Border::Single;
  opts.column_width = 63;
  opts.normal = 0x70;
  opts.highlighted = 0x1F;
  opts.key_hook = editor::list_help_hook(st, ui, kVendorListTopic);
  opts.find_memory = &st.lastfind;
  const tui::PickResult picked = tui::run_pick_list(ui, opts, lines);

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
  std::optional<PickedVendor> picked = PickVendorRecord(st, ui, vendor_file);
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
